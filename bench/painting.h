#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

namespace vantrel::bench {

// Handles every event that is waiting, and those they post, until none is left: the paints that
// changes asked for included. Timers due later (the caret's blink) are not waited for.
inline void settle()
{
    QAbstractEventDispatcher *dispatcher = QCoreApplication::eventDispatcher();
    for (int round = 0; round < 10000 && dispatcher->processEvents(QEventLoop::AllEvents); ++round) {
    }
}

// Shows a window and waits until it is exposed and its first paint is done: before that, a
// repaint paints nothing.
inline bool showPainted(QWidget *window)
{
    window->show();
    const bool exposed = QTest::qWaitForWindowExposed(window);
    settle();
    return exposed;
}

// Counts the paints a widget gets, so that a case can tell it really painted.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace vantrel::bench
