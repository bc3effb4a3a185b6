// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace kit::anatomy {

// Where a point of the frog anatomy picture lies, in words a pupil can use:
// "вверху, у левого края", "ниже середины, посередине". Left and right are
// as the picture is seen. across and down are the point's place as fractions
// of the picture's width and height, 0 at its left and top edges; the
// picture may be drawn at any size, the words stay the same. The bands are
// set by the organs, so that the organs the atlas names more than once (two
// lungs, two liver lobes, three parts of the intestine) lie in different
// places, and so that each arrow of the labelling exercise ends in the place
// of the organ it points at.
std::string placeInWords(double across, double down);

} // namespace kit::anatomy
