// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "row_layout.h"

namespace labelling {
namespace {

// Rows are 600 twips apart from y 600 on. The boxes stand at the left edge and
// the names at 6720, over the right edge of the picture; the three lower rows
// are 30 twips wider than the five upper ones.
constexpr RowLayoutTable kRows{{
    {1, "Label1", {0, 600, 1905, 495}, std::nullopt, "Label6", {6720, 600, 1905, 495}},
    {2, "Label2", {0, 1200, 1905, 495}, 0x00000000, "Label7", {6720, 1200, 1905, 495}},
    {3, "Label3", {0, 1800, 1905, 495}, 0x00FF8080, "Label8", {6720, 1800, 1905, 495}},
    {4, "Label4", {0, 2400, 1905, 495}, 0x0000FFFF, "Label9", {6720, 2400, 1905, 495}},
    {5, "Label5", {0, 3000, 1905, 495}, 0x00404080, "Label10", {6720, 3000, 1905, 495}},
    {6, "Label12", {0, 3600, 1935, 495}, 0x00008080, "Label15", {6720, 3600, 1935, 495}},
    {7, "Label13", {0, 4200, 1935, 495}, 0x0000C0C0, "Label16", {6720, 4200, 1935, 495}},
    {8, "Label14", {0, 4800, 1935, 495}, 0x00E0E0E0, "Label17", {6720, 4800, 1935, 495}},
}};

} // namespace

const RowLayoutTable &rowLayouts()
{
    return kRows;
}

} // namespace labelling
