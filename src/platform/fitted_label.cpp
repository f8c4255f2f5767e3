#include "fitted_label.h"

#include <QFontMetrics>
#include <QLabel>

namespace vantrel {

namespace {

bool fits(const QFont &font, const QString &text, const QRect &geometry, LabelWrap wrap)
{
    const QFontMetrics metrics(font);
    if (wrap == LabelWrap::Words)
        return metrics.boundingRect(QRect(0, 0, geometry.width(), 0), Qt::TextWordWrap, text).height() <= geometry.height();
    for (const QString &line : text.split(u'\n'))
        if (metrics.horizontalAdvance(line) > geometry.width())
            return false;
    return true;
}

} // namespace

QLabel *fittedLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, LabelWrap wrap)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setWordWrap(wrap == LabelWrap::Words);
    QFont font = label->font();
    for (int stretch = 100; stretch > 70 && !fits(font, text, geometry, wrap); stretch -= 5)
        font.setStretch(stretch - 5);
    label->setFont(font);
    return label;
}

} // namespace vantrel
