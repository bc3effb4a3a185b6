// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The order in which the keyboard walks the twenty regions.

#include "atlas/hotspot_map.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using atlas::Hotspot;
using atlas::HotspotMap;

// Checks that the keyboard order is a permutation of the hotspot table, sorted by top edge and
// then by left edge. The first test compares addresses, so the order has to point at the table's
// own records and not at copies. The second compares neighbours only, which is enough because the
// relation is transitive.
TEST(HotspotMap, ReadingOrderHoldsEveryRegionOnce)
{
    std::set<const Hotspot *> inOrder(HotspotMap::readingOrder().begin(), HotspotMap::readingOrder().end());
    // The set drops repeated pointers, so a duplicate makes it smaller than the table.
    EXPECT_EQ(inOrder.size(), HotspotMap::kSize) << "a region listed twice";
    for (const Hotspot &hotspot : HotspotMap::hotspots())
        EXPECT_EQ(inOrder.count(&hotspot), 1u) << hotspot.controlName;
}

TEST(HotspotMap, ReadingOrderRunsTopToBottomThenLeftToRight)
{
    const HotspotMap::Order &order = HotspotMap::readingOrder();
    for (std::size_t i = 1; i < order.size(); ++i) {
        const Hotspot &before = *order[i - 1];
        const Hotspot &after = *order[i];
        // Strict on both keys: two neighbours with the same top and left would fail.
        const bool inOrder = before.top < after.top || (before.top == after.top && before.left < after.left);
        EXPECT_TRUE(inOrder) << before.controlName << " (" << before.left << ", " << before.top << ") before "
                             << after.controlName << " (" << after.left << ", " << after.top << ")";
    }
}

} // namespace
