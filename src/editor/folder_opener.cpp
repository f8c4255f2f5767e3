#include "folder_opener.h"

#include "platform/shell.h"

namespace vantrel {

FolderOpener::FolderOpener(Shell &shell, QObject *parent) : QObject(parent), shell_(shell) {}

bool FolderOpener::open(const std::function<void()> &failedLater)
{
    // Passed whole: a project path longer than any fixed buffer still reaches the file manager.
    if (command.isEmpty())
        return true;
    return shell_.open(command, ShowNormal, failedLater);
}

} // namespace vantrel
