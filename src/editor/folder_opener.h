#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace vantrel {

class Shell;

// Hands a command (normally a project folder) to the desktop's "open" action.
class FolderOpener : public QObject {
    Q_OBJECT
public:
    // How the desktop is asked to show what the opener opens. Held in an int, so that any
    // other number is a defined value that opens nothing.
    enum ShowState : int { StateNormal, StateMaximized, StateMinimized };

    using NotifyEvent = std::function<void(QObject *sender)>;

    explicit FolderOpener(Shell &shell, QObject *parent = nullptr);

    // Raises onOpen, then opens command, whole, with the show state of showState, raising that
    // state's event first. An empty command or an unknown state opens nothing. Returns false only
    // when the desktop could not start opening the command; when it starts and then opens nothing,
    // failedLater is called from the event loop.
    bool open(const std::function<void()> &failedLater = {});

    ShowState showState = StateNormal;
    QString command;
    NotifyEvent onShowNormal;
    NotifyEvent onShowMinimized;
    NotifyEvent onShowMaximized;
    NotifyEvent onOpen;

private:
    Shell &shell_;
};

using ShowState = FolderOpener::ShowState;
inline constexpr ShowState StateNormal = FolderOpener::StateNormal;
inline constexpr ShowState StateMaximized = FolderOpener::StateMaximized;
inline constexpr ShowState StateMinimized = FolderOpener::StateMinimized;

} // namespace vantrel
