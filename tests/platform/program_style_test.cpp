#include "support/test_environment.h"

#include <QImage>
#include <QMenuBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace vantrel::test;

namespace {

// The arrow of a menu bar's overflow button as the style draws it.
QImage overflowArrow(Qt::LayoutDirection direction)
{
    QWidget window;
    window.setLayoutDirection(direction);
    QMenuBar bar(&window);
    const auto *button = bar.findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_NE(button, nullptr);
    return button ? button->icon().pixmap(QSize(16, 16)).toImage() : QImage();
}

// Where an arrow's ink lies across its width: below 0 when most of it is left of the middle of the
// inked columns, as in an arrow pointing right (its broad end on the left); nothing when no ink.
std::optional<double> inkLean(const QImage &image)
{
    double weight = 0, moment = 0;
    int first = image.width(), last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (const int alpha = qAlpha(image.pixel(x, y)); alpha > 0) {
                weight += alpha;
                moment += alpha * x;
                first = std::min(first, x);
                last = std::max(last, x);
            }
    if (last < 0)
        return std::nullopt;
    return moment / weight - (first + last) / 2.0;
}

} // namespace

// The program's style draws a menu bar's overflow arrow itself, pointing the way the menus go on.
TEST(ProgramStyle, DrawsTheMenuBarOverflowArrowTheWayTheMenusGoOn)
{
    TestEnvironment env;
    const std::optional<double> right = inkLean(overflowArrow(Qt::LeftToRight));
    const std::optional<double> left = inkLean(overflowArrow(Qt::RightToLeft));
    ASSERT_TRUE(right && left);
    EXPECT_LT(*right, 0);
    EXPECT_GT(*left, 0);
}
