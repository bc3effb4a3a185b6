// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/rounding.h"

#include <cmath>
#include <cstdint>

namespace kit::text {

double roundHalfToEven(double value)
{
    // Only exact operations: the C library's round() is not exact on every
    // platform (0.49999999999999994 has come out as 1), and the rounding
    // mode in force plays no part.
    constexpr double kFirstWithoutFraction = 4503599627370496.0; // 2^52
    if (!(std::fabs(value) < kFirstWithoutFraction))
        return value; // already whole, an infinity or not a number

    const auto whole = static_cast<std::int64_t>(value); // towards zero
    const double fraction = std::fabs(value - static_cast<double>(whole));
    std::int64_t rounded = whole;
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0))
        rounded += value < 0 ? -1 : 1;
    return std::copysign(static_cast<double>(rounded), value);
}

std::optional<std::uint8_t> toUint8(double value)
{
    const double rounded = roundHalfToEven(value);
    if (!(rounded >= 0.0 && rounded <= 255.0))
        return std::nullopt;
    return static_cast<std::uint8_t>(rounded);
}

} // namespace kit::text
