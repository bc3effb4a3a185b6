// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace labelling {

// What assistive technology calls a row's drop box: its row and the colour of
// its arrow, "коробка 3, сиреневая стрелка".
std::string boxAccessibleName(int row);

} // namespace labelling
