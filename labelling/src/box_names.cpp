// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "box_names.h"

#include "arrow_table.h"

namespace labelling {

std::string boxAccessibleName(int row)
{
    const Arrow &arrow = arrows().at(std::size_t(row - 1));
    return "коробка " + std::to_string(row) + ", " + std::string(arrow.colourWord) + " стрелка";
}

} // namespace labelling
