#include "platform/window_layout.h"

#include "support/test_environment.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

constexpr int Narrowest = 70;

// The stretch a fitted font was given: 100 when it was left as it was.
int stretchOf(const QFont &font) { return font.stretch() == QFont::AnyStretch ? 100 : font.stretch(); }

QFont atStretch(QFont font, int stretch)
{
    font.setStretch(stretch);
    return font;
}

} // namespace

// A label's face is narrowed to the widest stretch at which its text fits: wider would not fit,
// and a text that fits at no stretch gets the narrowest one.
TEST(FittedLabel, TakesTheWidestStretchAtWhichItsTextFits)
{
    TestEnvironment env;
    QWidget window;
    applyProgramFont(&window);
    const QString text = QStringLiteral("About This Coding:");
    const int full = QFontMetrics(window.font()).horizontalAdvance(text);
    for (const double share : {1.2, 0.97, 0.9, 0.8, 0.74, 0.5}) {
        const int room = int(full * share);
        const QLabel *label = fittedLabel(&window, QStringLiteral("Label"), text, QRect(0, 0, room, 13));
        const int stretch = stretchOf(label->font());
        const auto width = [&](int at) { return QFontMetrics(atStretch(label->font(), at)).horizontalAdvance(text); };
        if (stretch > Narrowest) {
            EXPECT_LE(width(stretch), room) << "share " << share;
        }
        if (stretch < 100) {
            EXPECT_GT(width(stretch + 5), room) << "share " << share;
        }
        if (share < 0.6) {
            EXPECT_EQ(stretch, Narrowest);
        }
    }
}

// The tabs' face is narrowed until every tab fits in one row, and no further.
TEST(FitTabs, NarrowsTheTabsJustUntilAllFitInOneRow)
{
    TestEnvironment env;
    for (const int width : {600, 225, 190}) {
        QWidget window;
        applyProgramFont(&window);
        auto *tabs = new QTabWidget(&window);
        tabs->setGeometry(0, 0, width, 200);
        for (const char *name : {"Basic", "Custom", "Cybiko", "Graphic", "Include", "Memory", "Objects"})
            tabs->addTab(new QWidget, QString::fromLatin1(name));
        fitTabs(tabs);
        QTabBar *bar = tabs->tabBar();
        const QFont chosen = bar->font();
        const int stretch = stretchOf(chosen);
        if (stretch > Narrowest) {
            EXPECT_LE(bar->sizeHint().width(), width) << "width " << width;
        }
        if (stretch < 100) {
            bar->setFont(atStretch(chosen, stretch + 5));
            EXPECT_GT(bar->sizeHint().width(), width) << "width " << width;
        }
        if (width == 600) {
            EXPECT_EQ(stretch, 100);
        }
    }
}
