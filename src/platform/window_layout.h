#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <utility>

class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QTabWidget;

namespace vantrel {

// How the program's windows are laid out: every control at a fixed place in its parent, in the
// program's 8-point sans-serif face, narrowed where a text would not fit its designed place.

// Creates a control of a window's layout: its object name and its fixed place in its parent.
template <class T, class... Args>
T *placeControl(QWidget *parent, const QString &name, const QRect &geometry, Args &&...args)
{
    T *control = new T(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

// A window's menu bar, drawn inside the window on every desktop so that the layout below it holds.
QMenuBar *placeMenuBar(QWidget *window, const QString &name);

// The height a window's menu bar gets: 19 px, or what its face needs if that is more (a lower bar
// hides its menus behind the overflow arrow).
int menuBarHeight(const QMenuBar *bar);

// Draws a window's group boxes, the outer one and those inside it, as the layouts expect: the
// frame's top line runs through the middle of the caption, so the controls placed 16 px down sit
// inside the frame rather than across its top line; and each box paints its background, so a box
// covers the frame lines of a box it overlaps.
void drawGroupBoxes(QGroupBox *outerBox);

// Disabled fields that are still there to be read: they keep the field colour, and their text is
// a grey towards it that still reads easily (contrast at least 4.5:1), not the faint one of a
// field that is out of use.
void disableReadably(QWidget *field);

enum class LabelWrap { None, Words };

// A label at its designed place whose font is narrowed, if need be, until its text fits there:
// the desktop's sans-serif face is often wider than the one the windows were laid out for, and
// the labels sit right against their fields. A word-wrapped label must fit the designed height.
QLabel *fittedLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry,
                    LabelWrap wrap = LabelWrap::None);

// Narrows a push button's font, if need be, until its caption fits inside the button's frame at
// the button's present size.
void fitButtonCaption(QPushButton *button);

// Narrows a group box's caption, if need be, until it fits along the box's top edge; the controls
// inside keep the box's face.
void fitGroupBoxCaption(QGroupBox *box);

// Gives a tab widget narrow tabs and narrows their font, if need be, until all of them fit in one
// row at the widget's present width, so that none hides behind the scroll arrows.
void fitTabs(QTabWidget *tabs);

// Takes the default-button role from every push button of a window: the program's windows have
// no default button, so Enter in a field presses nothing and no button wears the default frame.
void removeDefaultButtons(QWidget *window);

// Gives every window the program's 8-point sans-serif face.
void applyProgramFont(QWidget *window);

// The point size of the program's faces, the code boxes' fixed-width one included.
inline constexpr int ProgramFontPointSize = 8;

// Tab moves through the widgets in the order given.
void setTabChain(std::initializer_list<QWidget *> widgets);

// Keeps a window at its present size: no border dragging and no maximise button.
void preventResize(QWidget *window);

// Gives a top-level window that is not shown yet a place and size of the program's choosing. A
// window manager may place a window it maps for the first time by rules of its own (openbox puts
// a transient window near its parent's corner now and then, at the size it was made with): while
// the window has not been moved or resized since, the place is asked for again once the window is
// on the screen.
void placeBeforeShowing(QWidget *window, const QRect &geometry);

} // namespace vantrel
