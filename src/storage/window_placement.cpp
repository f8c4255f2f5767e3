/*
 * Saves a window's frame, state and visibility into one section of an ini file, and puts the
 * window back from that section. Frames are stored as left, top, right, bottom, twice over: under
 * a key that carries the screen's size and under the plain key. Restoring prefers the first, gives
 * up when the pixel density differs, and moves the result onto the available screen area before
 * touching the window. Position and state are separate options, and the position is applied first.
 */
#include "window_placement.h"

#include "ini_file.h"

#include "platform/form.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

namespace vantrel {

namespace {

QScreen *screenOf(const QWidget *window)
{
    QScreen *screen = window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

QString screenSuffix(const QWidget *window)
{
    const QSize size = screenOf(window)->geometry().size();
    return QStringLiteral("(%1x%2)").arg(size.width()).arg(size.height());
}

// A stored place moved, and a stored size made smaller if need be, so that the whole window lies
// on the available area of its screen: a file from elsewhere cannot put it out of reach.
QRect keptOnScreen(qint64 left, qint64 top, QSize outer, const QRect &area)
{
    // Shrinking comes first so that the upper bounds below never fall under the lower ones, which
    // std::clamp requires. On an area 1920 wide starting at 0, a window 800 wide stored at left
    // 3000 lands at 1120.
    outer = outer.boundedTo(area.size());
    return QRect(int(std::clamp<qint64>(left, area.left(), area.left() + area.width() - outer.width())),
                 int(std::clamp<qint64>(top, area.top(), area.top() + area.height() - outer.height())), outer.width(),
                 outer.height());
}

int pixelsPerInch(const QWidget *window) { return qRound(screenOf(window)->logicalDotsPerInch()); }

QString fourNumbers(int a, int b, int c, int d) { return QStringLiteral("%1,%2,%3,%4").arg(a).arg(b).arg(c).arg(d); }

// Words 1 to 4 of a value split at blanks and commas; a missing or unreadable word is 0.
std::array<int, 4> readFour(const QString &value)
{
    static const QRegularExpression separators(QStringLiteral("[ ,]+"));
    const QStringList words = value.split(separators, Qt::SkipEmptyParts);
    std::array<int, 4> numbers{};
    for (int i = 0; i < 4 && i < words.size(); ++i)
        numbers[size_t(i)] = words.at(i).toInt();
    return numbers;
}

} // namespace

QRect keptOnScreen(const QRect &frame, const QWidget *window)
{
    // The frame's centre picks the screen; a centre that lies on none, such as one on a monitor
    // since unplugged, falls back to the window's own screen.
    QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = screenOf(window);
    return keptOnScreen(frame.left(), frame.top(), frame.size(), screen->availableGeometry());
}

namespace {

bool restorePosition(const IniFile &file, const QString &section, QWidget *window)
{
    const QString suffix = screenSuffix(window);
    auto positionValue = [&](const QString &key) {
        std::optional<QString> value = file.value(section, QString(key + suffix));
        // An empty value counts as missing, both here and for the plain key.
        if (!value || value->isEmpty())
            value = file.value(section, key);
        return value && !value->isEmpty() ? value : std::nullopt;
    };
    const std::optional<QString> minMax = positionValue(MinMaxPosKey);
    const std::optional<QString> normal = positionValue(NormPosKey);
    const int storedPpi = numberValue(file.value(section, PixelsPerInchKey), pixelsPerInch(window));
    // The minimized/maximized value only counts as present or not; its numbers are never read.
    // With it alone, the window's current frame is what gets fitted to the screen.
    if ((!minMax && !normal) || storedPpi != pixelsPerInch(window))
        return false;
    const QPoint at = window->pos();
    const QSize outer = window->size() + WindowFrame;
    std::array<int, 4> rect = {at.x(), at.y(), at.x() + outer.width(), at.y() + outer.height()};
    if (normal)
        rect = readFour(*normal);
    // Unreadable numbers become 0,0,0,0 and are refused here, before the window or its centring
    // has been changed.
    if (rect[2] <= rect[0])
        return false;
    const bool sizeable = window->minimumSize() != window->maximumSize();
    if (auto *centring = qobject_cast<Form *>(window))
        centring->setCentresOnShow(false);
    QSize stored = outer;
    // The subtraction is done in 64 bits because two stored ints far apart would overflow an int.
    // A window of fixed size skips this and is only moved.
    if (sizeable)
        stored = QSize(int(std::min<qint64>(qint64(rect[2]) - rect[0], QWIDGETSIZE_MAX)),
                       int(std::clamp<qint64>(qint64(rect[3]) - rect[1], 0, QWIDGETSIZE_MAX)));
    const QRect placed = keptOnScreen(rect[0], rect[1], stored, screenOf(window)->availableGeometry());
    window->move(placed.topLeft());
    if (sizeable)
        window->resize(placed.size() - WindowFrame);
    return true;
}

} // namespace

void writePlacement(IniFile &file, const QString &section, const QWidget *window, int version, bool visible)
{
    const QRect frame(window->pos(), window->size() + WindowFrame);
    const int showCmd = window->isMinimized() ? 2 : window->isMaximized() ? 3 : 1;
    const QString minMax = fourNumbers(-1, -1, -1, -1);
    // Right and bottom are left plus width and top plus height, not QRect::right() and bottom(),
    // which are one less: left 100 and width 800 give 900, and restoring subtracts back to 800.
    const QString normal =
        fourNumbers(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
    const QString suffix = screenSuffix(window);
    file.setValue(section, FormVersionKey, QString::number(version));
    file.setValue(section, FlagsKey, QStringLiteral("0"));
    file.setValue(section, ShowCmdKey, QString::number(showCmd));
    file.setValue(section, PixelsPerInchKey, QString::number(pixelsPerInch(window)));
    file.setValue(section, MinMaxPosKey + suffix, minMax);
    file.setValue(section, MinMaxPosKey, minMax);
    file.setValue(section, NormPosKey + suffix, normal);
    file.setValue(section, NormPosKey, normal);
    file.setValue(section, VisibleKey, visible ? QStringLiteral("1") : QStringLiteral("0"));
}

int storedVersion(const IniFile &file, const QString &section)
{
    return numberValue(file.value(section, FormVersionKey));
}

bool restorePlacement(const IniFile &file, const QString &section, QWidget *window, PlacementOptions options)
{
    const bool placed = options.testFlag(PlacementPosition) && restorePosition(file, section, window);
    if (options.testFlag(PlacementState)) {
        const int showCmd = numberValue(file.value(section, ShowCmdKey), 0);
        Qt::WindowStates state = Qt::WindowNoState;
        // Saving writes only 1, 2 or 3; 6 and 7 are also accepted as minimized, and any other
        // number gives a normal window.
        if (showCmd == 2 || showCmd == 6 || showCmd == 7)
            state = Qt::WindowMinimized;
        else if (showCmd == 3)
            state = Qt::WindowMaximized;
        window->setWindowState(state);
    }
    return placed;
}

} // namespace vantrel
