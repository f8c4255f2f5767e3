/*
 * Turns the command and window state into one call to the shell, running the caller's handlers on
 * the way.
 */
#include "commander.h"

#include "platform/shell.h"

namespace vantrel {

TCommander::TCommander(Shell &shell, QObject *parent) : QObject(parent), shell_(shell) {}

bool TCommander::Open(const std::function<void()> &failedLater)
{
    // Runs before Command and WindowState are read, so the handler can still set either.
    if (OnOpen)
        OnOpen(this);
    // Passed whole: a project path longer than any fixed buffer still reaches the file manager.
    const QString &target = Command;
    if (target.isEmpty())
        return true;
    ShowCommand show;
    switch (WindowState) {
    case opNormal:
        if (OnShowNormal)
            OnShowNormal(this);
        show = ShowNormal;
        break;
    case opMaximized:
        if (OnShowMaximized)
            OnShowMaximized(this);
        show = ShowMaximized;
        break;
    case opMinimized:
        if (OnShowMinimized)
            OnShowMinimized(this);
        show = ShowMinimized;
        break;
    // No show state was chosen, so this must return before the shell call reads it.
    default: return true;
    }
    return shell_.open(target, show, failedLater);
}

} // namespace vantrel
