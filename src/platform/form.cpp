#include "form.h"

#include "window_layout.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace vantrel {

Form::Form(Forms &forms, const FormStyle &style) : QDialog(nullptr), forms_(forms)
{
    setUpWindow(this, style.className, style.caption);
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.border == FormBorder::Sizeable) {
        flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
        resize(style.clientSize);
    } else {
        flags |= Qt::CustomizeWindowHint;
        setFixedSize(style.clientSize);
    }
    if (style.stayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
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
    if (visible)
        removeDefaultButtons(this);
    QDialog::setVisible(visible);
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
