// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

namespace kit::text {

// Rounds to the nearest integer; a value exactly halfway between two
// integers goes to the even one (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
// Does not depend on the floating-point rounding mode in force.
double roundHalfToEven(double value);

// Rounds half to even and returns the result when it fits 0..255; a value
// outside that range (or not a number) gives no value instead of wrapping.
std::optional<std::uint8_t> toUint8(double value);

} // namespace kit::text
