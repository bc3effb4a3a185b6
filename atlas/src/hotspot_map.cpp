// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "atlas/hotspot_map.h"

#include <algorithm>

namespace atlas {
namespace {

// Names shown by more than one region: one text each, used by all of them.
constexpr std::string_view kLungs = "Легкие";
constexpr std::string_view kLiver = "Печень";
constexpr std::string_view kIntestine = "Тонкий и толстый кишечник";

// Topmost first. Left and top are multiples of 120 twips, widths and heights
// 120k + 15, so regions that meet on a multiple of 120 share a 15-twip seam
// that belongs to the earlier one.
constexpr HotspotMap::Table kHotspots{{
    {"Label23", 3240, 3000, 255, 495, "Желудок"},
    {"Label22", 1320, 2520, 135, 855, "Яйцевод правый"},
    {"Label21", 3360, 3960, 135, 135, "Селезенка"},
    {"Label18", 2280, 3600, 135, 615, "Спинная аорта"},
    {"Label17", 2280, 3000, 135, 495, "Задняя полая вена"},
    {"Label16", 2280, 2400, 255, 255, "Желчный пузырь на средней лопасти печени"},
    {"Label15", 1920, 2640, 255, 135, "Жировое тело"},
    {"Label14", 1560, 2760, 615, 1455, "Правый яичник (левый яичник удален)"},
    {"Label12", 1680, 4320, 495, 495, "Маточный отдел яйцевода"},
    {"Label11", 2640, 4440, 375, 615, "Мочевой пузырь"},
    {"Label10", 2760, 3480, 615, 375, kIntestine},
    {"Label9", 2280, 4440, 255, 615, kIntestine},
    {"Label8", 2520, 3960, 735, 375, kIntestine},
    {"Label7", 2400, 3600, 375, 255, "Почки"},
    {"Label6", 2520, 2400, 375, 615, "Поджелудочная железа"},
    {"Label5", 1560, 2160, 615, 495, kLiver},
    {"Label4", 2760, 2160, 615, 735, kLiver},
    {"Label3", 1200, 1920, 495, 375, kLungs},
    {"Label2", 3000, 1920, 615, 375, kLungs},
    {"Label1", 2160, 1680, 375, 615, "Сердце"},
}};

} // namespace

const HotspotMap::Table &HotspotMap::hotspots()
{
    return kHotspots;
}

const HotspotMap::Order &HotspotMap::readingOrder()
{
    static const Order order = [] {
        Order sorted;
        std::transform(kHotspots.begin(), kHotspots.end(), sorted.begin(),
            [](const Hotspot &hotspot) { return &hotspot; });
        std::sort(sorted.begin(), sorted.end(), [](const Hotspot *a, const Hotspot *b) {
            return a->top != b->top ? a->top < b->top : a->left < b->left;
        });
        return sorted;
    }();
    return order;
}

const Hotspot *HotspotMap::hotspotAt(int x, int y)
{
    for (const Hotspot &hotspot : kHotspots) {
        if (hotspot.contains(x, y))
            return &hotspot;
    }
    return nullptr;
}

std::string_view HotspotMap::organNameAt(int x, int y)
{
    const Hotspot *hotspot = hotspotAt(x, y);
    return hotspot ? hotspot->organName : std::string_view{};
}

} // namespace atlas
