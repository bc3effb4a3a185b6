// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arrow_table.h"

namespace labelling {
namespace {

// Holds the eight lines as a constant table and hands out a read-only reference to it. Lookups by
// row use row minus one, so an entry's place must match its row field, not the number in its
// control name: index 5 is row 6, whose Line9 points at its first end, (3720, 5040).
constexpr ArrowTable kArrows{{
    {"Line1", 1, 1320, 960, 3480, 2160, 0x000000C0, "красная", ArrowEnd::Second}, // heart
    {"Line2", 2, 1200, 1440, 2880, 2640, 0x000040C0, "оранжевая", ArrowEnd::Second}, // liver
    {"Line3", 3, 960, 2160, 2160, 2520, 0x00FFC0C0, "сиреневая", ArrowEnd::Second}, // lungs
    {"Line4", 4, 1080, 2760, 3960, 3000, 0x0000FFFF, "желтая", ArrowEnd::Second}, // pancreas
    {"Line5", 5, 1320, 3360, 4920, 3720, 0x00404080, "коричневая", ArrowEnd::Second}, // stomach
    {"Line9", 6, 3720, 5040, 1440, 3840, 0x00008080, "оливковая", ArrowEnd::First}, // intestine
    {"Line7", 7, 1080, 4440, 4080, 5520, 0x0000C0C0, "темно-желтая", ArrowEnd::Second}, // urinary bladder
    {"Line6", 8, 1080, 5160, 3840, 4320, 0x00C000C0, "фиолетовая", ArrowEnd::Second}, // kidneys
}};

} // namespace

const ArrowTable &arrows()
{
    return kArrows;
}

} // namespace labelling
