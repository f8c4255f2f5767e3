#include "commander.h"

#include "platform/shell.h"

namespace vantrel {

namespace {
// The command travels in a zero-terminated buffer of 256 characters.
constexpr qsizetype CommandCapacity = 255;
} // namespace

TCommander::TCommander(Shell &shell, QObject *parent) : QObject(parent), shell_(shell) {}

bool TCommander::Open()
{
    if (OnOpen)
        OnOpen(this);
    const QString target = Command.left(CommandCapacity);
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
    default: return true;
    }
    return shell_.open(target, show);
}

} // namespace vantrel
