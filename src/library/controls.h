#pragma once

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

} // namespace vantrel
