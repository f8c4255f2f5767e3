#pragma once

#include <QString>

#include <functional>

namespace vantrel {

// Moves the files of a deleted coding to the desktop's trash, from where the user can get them
// back: the home trash, or the trash of the file's own volume ($topdir/.Trash-$uid) for a file on
// another file system. A file that neither can take is deleted for good only when
// mayDeleteForGood(file) says yes; when it says no, nothing more is done and false is returned. A
// file that is not there is no failure. Raises "Cannot delete file %s" with the reason for the
// first file that stays although the user agreed.
bool moveCodingFilesToTrash(const QString &codeFile, const QString &descriptionFile,
                            const std::function<bool(const QString &file)> &mayDeleteForGood);

} // namespace vantrel
