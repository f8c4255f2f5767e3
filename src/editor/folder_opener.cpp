#include "folder_opener.h"

#include "platform/shell.h"

namespace vantrel {

bool openFolder(Shell &shell, const QString &folder, const std::function<void()> &failedLater)
{
    // Passed whole: a project path longer than any fixed buffer still reaches the file manager.
    if (folder.isEmpty())
        return true;
    return shell.open(folder, ShowNormal, failedLater);
}

} // namespace vantrel
