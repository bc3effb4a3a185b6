// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kit {

// The kit's layouts are drawn in twips (1/1440 inch); at 96 dots per inch a
// screen pixel is 15 twips, and every size the kit uses is a whole pixel.
constexpr int kTwipsPerPixel = 15;

constexpr int pixels(int twips)
{
    return twips / kTwipsPerPixel;
}
constexpr int twips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

inline QSize twipsSize(int width, int height)
{
    return QSize(pixels(width), pixels(height));
}

// A point of a table (a line's end, a point the tests click or read).
inline QPoint twipsPoint(int x, int y)
{
    return QPoint(pixels(x), pixels(y));
}

} // namespace kit
