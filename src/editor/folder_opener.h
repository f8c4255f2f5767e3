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
    explicit FolderOpener(Shell &shell, QObject *parent = nullptr);

    // Opens command, whole, in a normal window. An empty command opens nothing. Returns false only
    // when the desktop could not start opening the command; when it starts and then opens nothing,
    // failedLater is called from the event loop.
    bool open(const std::function<void()> &failedLater = {});

    QString command;

private:
    Shell &shell_;
};

} // namespace vantrel
