// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/anatomy_places.h"

#include <array>
#include <string_view>

namespace kit::anatomy {

namespace {

struct Band
{
    double upTo; // the band ends before this fraction of the picture
    std::string_view words;
};

// The frog lies in the middle of the picture, head up; its body spans about
// a third of the picture's width and half its height, so the bands are
// narrow where the organs lie close together.
constexpr std::array<Band, 5> kRows{{
    {0.38, "вверху"},
    {0.52, "выше середины"},
    {0.66, "в середине"},
    {0.75, "ниже середины"},
    {2.0, "внизу"},
}};

constexpr std::array<Band, 5> kColumns{{
    {0.35, "у левого края"},
    {0.45, "слева"},
    {0.54, "посередине"},
    {0.65, "справа"},
    {2.0, "у правого края"},
}};

template<std::size_t N>
std::string_view bandOf(const std::array<Band, N> &bands, double fraction)
{
    for (const Band &band : bands) {
        if (fraction < band.upTo)
            return band.words;
    }
    return bands.back().words;
}

} // namespace

std::string placeInWords(double across, double down)
{
    return std::string(bandOf(kRows, down)) + ", " + std::string(bandOf(kColumns, across));
}

} // namespace kit::anatomy
