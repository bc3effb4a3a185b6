// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/number_text.h"

namespace kit::text {

std::string withSignPosition(std::int64_t number)
{
    // std::to_string already writes "-" for a negative number.
    return number < 0 ? std::to_string(number) : ' ' + std::to_string(number);
}

} // namespace kit::text
