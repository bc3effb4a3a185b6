// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arrow_table.h"

// The end of an arrow that lies inside its row's box, where the tests check
// that the line starts.
inline labelling::Point boxEnd(const labelling::Arrow &arrow)
{
    return arrow.organEnd == labelling::ArrowEnd::First ? arrow.second() : arrow.first();
}
