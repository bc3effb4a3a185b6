// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

namespace kit::text {

// Decimal digits with a sign position in front: a blank for a number that
// is not negative, "-" for a negative one (3 gives " 3", -3 gives "-3").
std::string withSignPosition(std::int64_t number);

} // namespace kit::text
