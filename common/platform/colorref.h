// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <cstdint>

namespace kit {

// A colour as the kit's tables give it: 0x00BBGGRR, or with the top bit set
// (0x800000nn) the system colour with index nn, which follows the palette.
using ColorRef = std::uint32_t;

constexpr ColorRef kSystemHighlight = 0x8000000D;
constexpr ColorRef kSystemButtonFace = 0x8000000F;
constexpr ColorRef kSystemButtonText = 0x80000012;

constexpr ColorRef rgb(int red, int green, int blue)
{
    return ColorRef(red) | (ColorRef(green) << 8) | (ColorRef(blue) << 16);
}

QColor toQColor(ColorRef colour);

} // namespace kit
