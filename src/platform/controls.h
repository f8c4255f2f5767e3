#pragma once

#include <QGroupBox>
#include <QRect>
#include <QString>
#include <QWidget>

#include <utility>

namespace vantrel {

// Creates a control of a window's layout: its designer name and its fixed place in its parent.
template <class T, class... Args>
T *placeControl(QWidget *parent, const QString &name, const QRect &geometry, Args &&...args)
{
    T *control = new T(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

// Draws a window's group boxes, the outer one and those inside it, the way its layout was drawn:
// the frame's top line runs through the middle of the caption, so the controls placed 16 px down
// sit inside the frame rather than across its top line; and each box paints its background, so a
// box covers the frame lines of a box it overlaps.
inline void drawGroupBoxesClassic(QGroupBox *outerBox)
{
    outerBox->setStyleSheet(QStringLiteral("QGroupBox { border: 2px groove palette(mid); margin-top: 6px;"
                                           " background-color: palette(window); }"
                                           "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0px 2px; }"));
}

} // namespace vantrel
