#pragma once

#include <QColor>

namespace vantrel {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), by their relative
// luminance as the accessibility guidelines measure it.
double contrastRatio(const QColor &first, const QColor &second);

// A text colour softened towards the background, halfway if that still reads, else only as far
// as keeps a contrast of at least minimum with it.
QColor softenedText(const QColor &text, const QColor &background, double minimum = 4.5);

} // namespace vantrel
