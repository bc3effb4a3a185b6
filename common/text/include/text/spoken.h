// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace kit::text {

// A text as a screen reader is to speak it: the words that the kit's
// windows show without ё («Легкие», «Селезенка», «Желчный», «темно-желтая»,
// «удален» …) written with it, so that a speech synthesiser says them
// right. Only whole words are replaced; everything else is kept as it is.
// The texts on screen keep their own spelling.
std::string spoken(std::string_view shown);

// A whole number of per cent in words a pupil hears: «1 процент»,
// «74 процента», «100 процентов».
std::string percentSpoken(int percentage);

} // namespace kit::text
