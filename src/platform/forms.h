#pragma once

#include "errors.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace vantrel {

class Dialogs;
class Shell;

// What every window can reach: the dialog and shell services and the windows of its own set. A
// window finds another of its layer by type and calls its functions; it never reaches into another
// window's controls. What a window needs of a layer above it comes as an interface of its own layer.
class Forms {
public:
    Forms(Dialogs &dialogs, Shell &shell) : dialogs_(dialogs), shell_(shell) {}
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;
    virtual ~Forms() = default;

    Dialogs &dialogs() const { return dialogs_; }
    Shell &shell() const { return shell_; }

    void add(QWidget *window) { windows_.append(window); }

    // The window of a class, made now if the set makes it on first use; an error when the set has
    // none.
    template <class Window>
    Window &window() const
    {
        if (Window *found = madeWindow<Window>())
            return *found;
        if (auto *made = qobject_cast<Window *>(makeWindow(Window::staticMetaObject)))
            return *made;
        throw Error(QStringLiteral("No window %1").arg(QLatin1String(Window::staticMetaObject.className())));
    }

    // The window of a class when it has been made; null when it has not (nothing is made).
    template <class Window>
    Window *madeWindow() const
    {
        for (const QPointer<QWidget> &candidate : windows_)
            if (auto *found = qobject_cast<Window *>(candidate.data()))
                return found;
        return nullptr;
    }

    // Shows a window without blocking, or brings it to the front when it is already visible.
    static void showNonModal(QWidget *window)
    {
        window->show();
        window->raise();
        window->activateWindow();
    }

protected:
    const QList<QPointer<QWidget>> &windows() const { return windows_; }
    // Makes the window of a class that the set makes on first use and has not made yet; null when
    // there is none to make.
    virtual QWidget *makeWindow(const QMetaObject &) const { return nullptr; }

private:
    Dialogs &dialogs_;
    Shell &shell_;
    QList<QPointer<QWidget>> windows_;
};

} // namespace vantrel
