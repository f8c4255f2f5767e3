#pragma once

#include "errors.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace vantrel {

class Dialogs;
class Shell;

// What every window can reach: the services, the other windows by class name and their controls
// by name, and the program-wide flags. Windows read and write each other's controls directly,
// as the program always has; this is the one place they find them.
class Forms {
public:
    Forms(Dialogs &dialogs, Shell &shell) : dialogs_(dialogs), shell_(shell) {}
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;
    virtual ~Forms() = default;

    Dialogs &dialogs() const { return dialogs_; }
    Shell &shell() const { return shell_; }

    // Registers a window under its object name ("TForm1" ... "TForm10").
    void add(QWidget *form) { forms_.insert(form->objectName(), form); }

    // The window of that class name; an error when there is none.
    QWidget *form(const QString &className) const
    {
        QWidget *found = forms_.value(className);
        if (!found)
            throw Error(QStringLiteral("No window %1").arg(className));
        return found;
    }

    // A control of a window by its name; an error when there is none of that kind.
    template <class T>
    T *control(const QString &formName, const QString &controlName) const
    {
        T *found = form(formName)->findChild<T *>(controlName);
        if (!found)
            throw Error(QStringLiteral("No control %1 in %2").arg(controlName, formName));
        return found;
    }

    // Shows a window without blocking, or brings it to the front when it is already visible.
    void showNonModal(const QString &className) const
    {
        QWidget *window = form(className);
        window->show();
        window->raise();
        window->activateWindow();
    }

    // 1 while the main window's caption holds the path the edited document is saved to.
    int hasFileName = 0;

private:
    Dialogs &dialogs_;
    Shell &shell_;
    QHash<QString, QPointer<QWidget>> forms_;
};

} // namespace vantrel
