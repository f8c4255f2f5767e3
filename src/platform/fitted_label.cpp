#include "fitted_label.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>

namespace vantrel {

namespace {

// Narrower faces than this become hard to read; a text that still does not fit is clipped.
constexpr int NarrowestStretch = 70;

// The font narrowed in steps until the text fits, or as narrow as it may get.
template <class Fits>
QFont narrowed(QFont font, Fits fits)
{
    for (int stretch = 100; stretch > NarrowestStretch && !fits(font); stretch -= 5)
        font.setStretch(stretch - 5);
    return font;
}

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

// A caption as it shows: "&Save" as "Save", "&&" as one "&".
QString shownCaption(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption.at(i);
    }
    return shown;
}

} // namespace

QLabel *fittedLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, LabelWrap wrap)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setWordWrap(wrap == LabelWrap::Words);
    label->setFont(narrowed(label->font(), [&](const QFont &font) { return fits(font, text, geometry, wrap); }));
    return label;
}

void fitButtonCaption(QPushButton *button)
{
    button->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    // The caption should not touch the frame: keep a blank of a few pixels at each side.
    const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width() - 6;
    const QString caption = shownCaption(button->text());
    button->setFont(narrowed(button->font(), [&](const QFont &font) {
        return QFontMetrics(font).horizontalAdvance(caption) <= room;
    }));
}

void fitGroupBoxCaption(QGroupBox *box)
{
    // The caption starts a little in from the left edge and keeps a blank at each end.
    const int room = box->width() - 12;
    const QFont face = box->font();
    box->setFont(narrowed(face, [&](const QFont &font) { return QFontMetrics(font).horizontalAdvance(box->title()) <= room; }));
    for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setFont(face);
}

void fitTabs(QTabWidget *tabs)
{
    QTabBar *bar = tabs->tabBar();
    bar->ensurePolished(); // the style sheet of the tabs counts
    const int room = tabs->width();
    bar->setFont(narrowed(bar->font(), [&](const QFont &font) {
        bar->setFont(font);
        return bar->sizeHint().width() <= room;
    }));
}

} // namespace vantrel
