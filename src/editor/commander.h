#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace vantrel {

class Shell;

// Hands a command (normally a project folder) to the desktop's "open" action.
class TCommander : public QObject {
    Q_OBJECT
public:
    // How the desktop is asked to show what the commander opens. Held in an int, so that any
    // other number is a defined value that opens nothing.
    enum TWindowStatement : int { opNormal, opMaximized, opMinimized };

    using NotifyEvent = std::function<void(QObject *sender)>;

    explicit TCommander(Shell &shell, QObject *parent = nullptr);

    // Raises OnOpen, then opens Command, whole, with the show state of WindowState, raising that
    // state's event first. An empty command or an unknown state opens nothing. Returns false only
    // when the desktop could not start opening the command; when it starts and then opens nothing,
    // failedLater is called from the event loop.
    bool Open(const std::function<void()> &failedLater = {});

    TWindowStatement WindowState = opNormal;
    QString Command;
    NotifyEvent OnShowNormal;
    NotifyEvent OnShowMinimized;
    NotifyEvent OnShowMaximized;
    NotifyEvent OnOpen;

private:
    Shell &shell_;
};

using TWindowStatement = TCommander::TWindowStatement;
inline constexpr TWindowStatement opNormal = TCommander::opNormal;
inline constexpr TWindowStatement opMaximized = TCommander::opMaximized;
inline constexpr TWindowStatement opMinimized = TCommander::opMinimized;

} // namespace vantrel
