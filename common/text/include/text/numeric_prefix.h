// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string_view>

namespace kit::text {

// The number a text begins with, read forgivingly:
//  - blanks, tabs and line feeds are skipped wherever they stand, also
//    between digits ("1 2" reads as 12);
//  - then an optional sign, decimal digits with at most one "." (always a
//    full stop, whatever the locale), and an optional exponent: "E" or "D"
//    in either case, an optional sign and digits ("1E" alone reads as 1);
//  - reading stops at the first character that cannot continue the number,
//    so "1)" reads as 1 and "2.5.1" as 2.5;
//  - a text that does not begin with a number reads as 0.
// A value too large for a double gives an infinity of the right sign.
double numericPrefix(std::string_view text);

// The same number, or no value when the text does not begin with one.
std::optional<double> leadingNumber(std::string_view text);

} // namespace kit::text
