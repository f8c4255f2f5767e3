#include "form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace vantrel {

Form::Form(Forms &forms, const FormStyle &style)
    : QDialog(nullptr), forms_(forms), aboveMainWindow_(style.aboveMainWindow)
{
    setObjectName(style.className);
    setWindowTitle(style.caption);
    applyProgramFont(this);
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.border == FormBorder::Sizeable) {
        flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
        resize(style.clientSize);
    } else {
        flags |= Qt::CustomizeWindowHint;
        setFixedSize(style.clientSize);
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

void removeDefaultButtons(QWidget *window)
{
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void applyProgramFont(QWidget *window)
{
    // Faces with the metrics the layouts were drawn for come first; any sans-serif will do.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    window->setFont(font);
}

int menuBarHeight(const QMenuBar *bar) { return qMax(19, bar->sizeHint().height()); }

void setTabChain(std::initializer_list<QWidget *> widgets)
{
    QWidget *previous = nullptr;
    for (QWidget *widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void preventResize(QWidget *window)
{
    window->setFixedSize(window->size());
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    if (visible)
        window->show(); // changing the flags hides a visible window
}

} // namespace vantrel
