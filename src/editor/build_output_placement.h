#pragma once

#include <QRect>
#include <QSize>

namespace vantrel {

// Where "Build Output" opens while the user has not placed it: never over the editor, where a
// jump to an error shows its line. Beside the main window (right, then left) or below it where
// the screen's available area has room for a useful window; else over the main window's library
// side, which is as wide as libraryWidth. Frames are outer frames, title bar included.
QRect outputWindowFrame(const QRect &mainFrame, int libraryWidth, const QRect &screenArea, const QSize &wanted);

} // namespace vantrel
