#pragma once

#include <QString>

namespace vantrel {

// Moves the files of a deleted coding to the desktop's trash, from where the user can get them back;
// a file whose file system has no trash is deleted instead. A file that is not there is no failure.
// Every file is tried; raises "Cannot delete file %s" with the reason for the first that stays.
void moveCodingFilesToTrash(const QString &codeFile, const QString &descriptionFile);

} // namespace vantrel
