// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "atlas/hotspot.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace atlas {

// The constant table of the twenty clickable regions laid over the anatomy
// picture, and the rule that decides which region owns a point. There is no
// state to own, so the map is used through its static members only.
class HotspotMap
{
public:
    static constexpr std::size_t kSize = 20;
    using Table = std::array<Hotspot, kSize>;

    HotspotMap() = delete;

    // All twenty regions in stacking order, topmost first: where two overlap,
    // the earlier one lies on top and owns the shared area.
    [[nodiscard]] static const Table &hotspots();

    // The same regions in reading order, the order the keyboard walks them
    // in: top to bottom, and left to right among those with the same top.
    using Order = std::array<const Hotspot *, kSize>;
    [[nodiscard]] static const Order &readingOrder();

    // The topmost region containing (x, y), or nullptr when none does: the
    // rule the atlas window resolves its clicks by. The pointer refers into
    // hotspots() and stays valid for the whole run.
    [[nodiscard]] static const Hotspot *hotspotAt(int x, int y);

    // The organ name of hotspotAt(x, y), or the empty text when no region
    // contains the point: what the atlas shows after a click there. The text
    // refers to static storage.
    [[nodiscard]] static std::string_view organNameAt(int x, int y);
};

} // namespace atlas
