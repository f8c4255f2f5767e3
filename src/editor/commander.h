#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace vantrel {

class Shell;

// Hands a command (normally a project folder) to the desktop's "open" action. Its properties are
// also Qt properties, in their published order, for the tools that list a component's properties.
class TCommander : public QObject {
    Q_OBJECT
public:
    // How the desktop is asked to show what the commander opens. Held in an int, so that any
    // other number set through the property is a defined value that opens nothing.
    enum TWindowStatement : int { opNormal, opMaximized, opMinimized };
    Q_ENUM(TWindowStatement)

    using NotifyEvent = std::function<void(QObject *sender)>;

private:
    Q_PROPERTY(TWindowStatement WindowState MEMBER WindowState)
    Q_PROPERTY(QString Command MEMBER Command)
    // Events cannot be compared, which MEMBER would need; they are read and written whole.
    Q_PROPERTY(NotifyEvent OnShowNormal READ onShowNormal WRITE setOnShowNormal)
    Q_PROPERTY(NotifyEvent OnShowMinimized READ onShowMinimized WRITE setOnShowMinimized)
    Q_PROPERTY(NotifyEvent OnShowMaximized READ onShowMaximized WRITE setOnShowMaximized)
    Q_PROPERTY(NotifyEvent OnOpen READ onOpen WRITE setOnOpen)
    NotifyEvent onShowNormal() const { return OnShowNormal; }
    void setOnShowNormal(const NotifyEvent &event) { OnShowNormal = event; }
    NotifyEvent onShowMinimized() const { return OnShowMinimized; }
    void setOnShowMinimized(const NotifyEvent &event) { OnShowMinimized = event; }
    NotifyEvent onShowMaximized() const { return OnShowMaximized; }
    void setOnShowMaximized(const NotifyEvent &event) { OnShowMaximized = event; }
    NotifyEvent onOpen() const { return OnOpen; }
    void setOnOpen(const NotifyEvent &event) { OnOpen = event; }

public:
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
