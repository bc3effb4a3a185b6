// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "atlas/hotspot_map.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// An area where two hotspots of the table overlap, found from the table
// itself; upper stands earlier in the stacking order.
struct HotspotOverlap
{
    const atlas::Hotspot *upper;
    const atlas::Hotspot *lower;
    int left, top, right, bottom; // half-open

    std::string name() const
    {
        return std::string(upper->controlName) + "_over_" + std::string(lower->controlName);
    }
};

inline std::ostream &operator<<(std::ostream &os, const HotspotOverlap &o)
{
    return os << o.name() << " [" << o.left << ", " << o.right << ") x [" << o.top << ", " << o.bottom << ")";
}

inline std::vector<HotspotOverlap> hotspotOverlaps()
{
    const auto &table = atlas::HotspotMap::hotspots();
    std::vector<HotspotOverlap> found;
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            const atlas::Hotspot &a = table[i];
            const atlas::Hotspot &b = table[j];
            const HotspotOverlap o{&a, &b, std::max(a.left, b.left), std::max(a.top, b.top),
                std::min(a.left + a.width, b.left + b.width), std::min(a.top + a.height, b.top + b.height)};
            if (o.left < o.right && o.top < o.bottom)
                found.push_back(o);
        }
    }
    return found;
}
