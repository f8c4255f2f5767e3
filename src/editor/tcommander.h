#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace vantrel {

class Shell;

// How the desktop is asked to show what the commander opens.
enum TWindowStatement { opNormal, opMaximized, opMinimized };

// Hands a command (normally a project folder) to the desktop's "open" action.
class TCommander : public QObject {
    Q_OBJECT
    Q_PROPERTY(int WindowState READ windowState WRITE setWindowState)
    Q_PROPERTY(QString Command READ command WRITE setCommand)
public:
    using NotifyEvent = std::function<void(QObject *sender)>;

    TCommander(Shell &shell, QObject *parent = nullptr);

    int windowState() const { return WindowState; }
    void setWindowState(int state) { WindowState = static_cast<TWindowStatement>(state); }
    QString command() const { return Command; }
    void setCommand(const QString &command) { Command = command; }

    // Raises OnOpen, then opens Command (cut to 255 characters) with the show state of
    // WindowState. An empty command or an unknown state opens nothing. The outcome of the
    // desktop's action is not examined.
    void Open();

    TWindowStatement WindowState = opNormal;
    QString Command;
    NotifyEvent OnShowNormal;
    NotifyEvent OnShowMinimized;
    NotifyEvent OnShowMaximized;
    NotifyEvent OnOpen;

private:
    Shell &shell_;
};

} // namespace vantrel
