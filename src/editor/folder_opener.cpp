#include "folder_opener.h"

#include "platform/shell.h"

namespace vantrel {

FolderOpener::FolderOpener(Shell &shell, QObject *parent) : QObject(parent), shell_(shell) {}

bool FolderOpener::open(const std::function<void()> &failedLater)
{
    if (onOpen)
        onOpen(this);
    // Passed whole: a project path longer than any fixed buffer still reaches the file manager.
    const QString &target = command;
    if (target.isEmpty())
        return true;
    ShowCommand show;
    switch (showState) {
    case StateNormal:
        if (onShowNormal)
            onShowNormal(this);
        show = ShowNormal;
        break;
    case StateMaximized:
        if (onShowMaximized)
            onShowMaximized(this);
        show = ShowMaximized;
        break;
    case StateMinimized:
        if (onShowMinimized)
            onShowMinimized(this);
        show = ShowMinimized;
        break;
    default: return true;
    }
    return shell_.open(target, show, failedLater);
}

} // namespace vantrel
