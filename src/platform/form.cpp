#include "form.h"

#include "window_layout.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace vantrel {

Form::Form(Forms &forms, const FormStyle &style)
    : QDialog(nullptr), forms_(forms), aboveMainWindow_(style.aboveMainWindow)
{
    setUpWindow(this, style.className, style.caption);
    // The desktop keeps a window above another only when told that it belongs to it, and Qt tells it
    // (WM_TRANSIENT_FOR) only for dialog windows: a plain window's transient parent never reaches it.
    Qt::WindowFlags flags = (style.aboveMainWindow ? Qt::Dialog : Qt::Window) | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (style.border) {
    case FormBorder::Sizeable:
        flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
        resize(style.clientSize);
        break;
    case FormBorder::Fixed: flags |= Qt::WindowMinimizeButtonHint; [[fallthrough]];
    case FormBorder::Dialog:
        flags |= Qt::CustomizeWindowHint;
        setFixedSize(style.clientSize);
        break;
    }
    setWindowFlags(flags);
}

void Form::showEvent(QShowEvent *event)
{
    if (centresOnShow_ && !event->spontaneous())
        centreOnScreen(this);
    QDialog::showEvent(event);
}

void Form::setVisible(bool visible)
{
    // A dialog makes its first auto-default button the default one as it is shown.
    if (visible) {
        removeDefaultButtons(this);
        keepAboveMainWindow();
    }
    QDialog::setVisible(visible);
}

void Form::keepAboveMainWindow()
{
    // The window stays a top-level window of its own (the main window's child lookups never reach
    // into it); only the desktop is told that it belongs above the main window.
    if (!aboveMainWindow_ || !mainWindow_)
        return;
    mainWindow_->winId();
    winId();
    windowHandle()->setTransientParent(mainWindow_->windowHandle());
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the program's windows; only their buttons and title bars do.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = window->size() + WindowFrame;
    window->move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

void setUpWindow(QWidget *window, const QString &className, const QString &caption)
{
    window->setObjectName(className);
    window->setWindowTitle(caption);
    applyProgramFont(window);
}

bool windowAcceptsClose(QWidget *window, QEvent *closeEvent)
{
    // Sent past the filter to the window itself, whose close handler accepts or ignores it.
    static_cast<QObject *>(window)->event(closeEvent);
    return closeEvent->isAccepted();
}

} // namespace vantrel
