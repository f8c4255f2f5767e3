/*
 * Picks a frame by trying the right of the main window, then below it, then its left, and takes
 * the first with useful room. If none has it, the frame covers the left part of the main window.
 */
#include "build_output_placement.h"

#include <algorithm>

namespace vantrel {

namespace {

// Less than this is too narrow or too low to read a compiler's lines in.
constexpr int UsefulWidth = 360;
constexpr int UsefulHeight = 160;

} // namespace

QRect outputWindowFrame(const QRect &mainFrame, int libraryWidth, const QRect &screenArea, const QSize &wanted)
{
    // QRect::right() is the last column inside, so the difference counts the free columns: a
    // screen ending at 1919 and a main window ending at 1499 leave 420, from 1500 on.
    const int rightRoom = screenArea.right() - mainFrame.right();
    if (rightRoom >= UsefulWidth)
        return QRect(
            mainFrame.right() + 1, mainFrame.top(), std::min(wanted.width(), rightRoom),
            std::min(std::max(wanted.height(), mainFrame.height()), screenArea.bottom() - mainFrame.top() + 1));
    const int belowRoom = screenArea.bottom() - mainFrame.bottom();
    if (belowRoom >= UsefulHeight)
        return QRect(mainFrame.left(), mainFrame.bottom() + 1,
                     std::min(std::max(wanted.width(), mainFrame.width()), screenArea.right() - mainFrame.left() + 1),
                     std::min(wanted.height(), belowRoom));
    const int leftRoom = mainFrame.left() - screenArea.left();
    if (leftRoom >= UsefulWidth) {
        // The width comes first because the left edge depends on it.
        const int width = std::min(wanted.width(), leftRoom);
        return QRect(
            mainFrame.left() - width, mainFrame.top(), width,
            std::min(std::max(wanted.height(), mainFrame.height()), screenArea.bottom() - mainFrame.top() + 1));
    }
    return QRect(mainFrame.left(), mainFrame.top(), libraryWidth, mainFrame.height());
}

} // namespace vantrel
