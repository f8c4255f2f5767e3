#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace vantrel {

enum class LabelWrap { None, Words };

// A label at its designed place whose font is narrowed, if need be, until its text fits there:
// the desktop's sans-serif face is often wider than the one the windows were laid out for, and
// the labels sit right against their fields. A word-wrapped label must fit the designed height.
QLabel *fittedLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry,
                    LabelWrap wrap = LabelWrap::None);

} // namespace vantrel
