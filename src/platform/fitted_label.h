#pragma once

#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace vantrel {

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

// Narrows the font of a tab widget's tabs, if need be, until all of them fit in one row at the
// widget's present width, so that none hides behind the scroll arrows.
void fitTabs(QTabWidget *tabs);

} // namespace vantrel
