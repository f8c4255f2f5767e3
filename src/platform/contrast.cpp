/*
 * Weighs two colours by their relative luminance and uses the resulting contrast ratio to decide
 * how far a text colour may fade into its background.
 */
#include "contrast.h"

#include <QtMath>

namespace vantrel {

namespace {

double linear(double channel) { return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4); }

double luminance(const QColor &colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

QColor mix(const QColor &from, const QColor &to, double share)
{
    auto channel = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

} // namespace

double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

QColor softenedText(const QColor &text, const QColor &background, double minimum)
{
    // Tries background shares from 10 * 0.05 = 0.5 down to 0.05, so the first candidate that
    // passes is the softest. When none passes, the text colour comes back unchanged, even if its
    // own contrast is below minimum.
    for (int step = 10; step > 0; --step) {
        const QColor candidate = mix(text, background, step * 0.05);
        if (contrastRatio(candidate, background) >= minimum)
            return candidate;
    }
    return text;
}

} // namespace vantrel
