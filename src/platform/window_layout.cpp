#include "window_layout.h"

#include "contrast.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace vantrel {

namespace {

// Narrower faces than this become hard to read; a text that still does not fit is clipped.
constexpr int NarrowestStretch = 70;

// The font at the widest stretch, in steps of 5, at which the text fits, or as narrow as it may
// get. The search starts at a guess and steps narrower until the text fits or wider while it still
// does: every stretch tried makes a face of its own, so a good guess saves making most of them.
template <class Fits>
QFont narrowed(QFont font, Fits fits, int guess = 95)
{
    if (fits(font))
        return font;
    int stretch = std::clamp(guess - guess % 5, NarrowestStretch, 95);
    font.setStretch(stretch);
    if (fits(font)) {
        for (QFont wider = font; stretch < 95; font = wider) {
            wider.setStretch(stretch + 5);
            if (!fits(wider))
                break;
            stretch += 5;
        }
    } else {
        while (stretch > NarrowestStretch) {
            font.setStretch(stretch -= 5);
            if (stretch == NarrowestStretch || fits(font))
                break;
        }
    }
    return font;
}

bool fits(const QFont &font, const QString &text, const QRect &geometry, LabelWrap wrap)
{
    const QFontMetrics metrics(font);
    if (wrap == LabelWrap::Words)
        return metrics.boundingRect(QRect(0, 0, geometry.width(), 0), Qt::TextWordWrap, text).height() <=
               geometry.height();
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
    button->setFont(narrowed(button->font(),
                             [&](const QFont &font) { return QFontMetrics(font).horizontalAdvance(caption) <= room; }));
}

void fitGroupBoxCaption(QGroupBox *box)
{
    // The caption starts a little in from the left edge and keeps a blank at each end.
    const int room = box->width() - 12;
    const QFont face = box->font();
    box->setFont(
        narrowed(face, [&](const QFont &font) { return QFontMetrics(font).horizontalAdvance(box->title()) <= room; }));
    for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setFont(face);
}

void fitTabs(QTabWidget *tabs)
{
    QTabBar *bar = tabs->tabBar();
    // The bar scrolls if the tabs still do not fit. The style sheet is the bar's alone: on the
    // tab widget it would take the window's face from the pages' controls.
    tabs->setUsesScrollButtons(true);
    bar->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 2px; }"));
    bar->ensurePolished(); // the style sheet of the tabs counts
    const int room = tabs->width();
    const int needed = bar->sizeHint().width();
    if (needed <= room)
        return;
    // The texts narrow with the face, the tabs' frames do not: the stretch that would fit if all
    // of it narrowed is the widest that may.
    const int guess = int(100LL * room / needed);
    bar->setFont(narrowed(
        bar->font(),
        [&](const QFont &font) {
            bar->setFont(font);
            return bar->sizeHint().width() <= room;
        },
        guess));
}

QMenuBar *placeMenuBar(QWidget *window, const QString &name)
{
    auto *bar = new QMenuBar(window);
    bar->setObjectName(name);
    bar->setNativeMenuBar(false);
    return bar;
}

int menuBarHeight(const QMenuBar *bar) { return qMax(19, bar->sizeHint().height()); }

void drawGroupBoxes(QGroupBox *outerBox)
{
    outerBox->setStyleSheet(
        QStringLiteral("QGroupBox { border: 2px groove palette(mid); margin-top: 6px;"
                       " background-color: palette(window); }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0px 2px; }"));
}

void disableReadably(QWidget *field)
{
    QPalette palette = field->palette();
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    palette.setColor(QPalette::Disabled, QPalette::Base, base);
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     softenedText(palette.color(QPalette::Active, QPalette::Text), base));
    field->setEnabled(false);
    field->setPalette(palette);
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
    font.setPointSize(ProgramFontPointSize);
    window->setFont(font);
}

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

void placeBeforeShowing(QWidget *window, const QRect &geometry)
{
    window->setGeometry(geometry);
    // Asked again a moment after the window manager has mapped the window, and once more later on a
    // busy machine (a user does not move a window within a second of its showing).
    for (int delay : {100, 600})
        QTimer::singleShot(delay, window, [window, geometry] {
            if (window->isVisible() && window->geometry() != geometry)
                window->setGeometry(geometry);
        });
}

} // namespace vantrel
