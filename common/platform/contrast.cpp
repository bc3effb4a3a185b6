// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Undoes the sRGB gamma of each channel and weighs the results; the weights add up to 1, so black
// gives 0 and white 1. Alpha is ignored.
double relativeLuminance(const QColor &colour)
{
    const auto linear = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

bool reads(const QColor &text, const QColor &background)
{
    return contrastRatio(text, background) >= kReadableContrast;
}

// A tie goes to black. The better of the two reaches at least about 4.58 on any background, so the
// result passes reads.
QColor blackOrWhiteOn(const QColor &background)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Larger over smaller, so the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableHighlight(const QColor &highlight, const QColor &background)
{
    if (reads(highlight, background))
        return highlight;
    const QColor navy = toQColor(kClassicHighlight);
    if (reads(navy, background))
        return navy;
    // On black, navy reaches only about 1.3, so white is returned.
    return blackOrWhiteOn(background);
}

QColor readableShade(const QColor &colour, const QColor &background)
{
    const bool darker = blackOrWhiteOn(background) == QColor(Qt::black);
    // Taken once from the original colour, since rounding in repeated conversions could shift the
    // hue.
    const int hue = colour.hslHue();
    const int saturation = colour.hslSaturation();
    const int alpha = colour.alpha();
    QColor shade = colour;
    // The first test is on colour itself, which is returned unchanged if it already reads.
    for (int lightness = colour.lightness(); !reads(shade, background);) {
        lightness += darker ? -1 : 1;
        if (lightness < 0 || lightness > 255)
            return blackOrWhiteOn(background);
        shade = QColor::fromHsl(hue, saturation, lightness, alpha);
    }
    return shade;
}

} // namespace kit
