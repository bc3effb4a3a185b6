// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/frame_colour_sequence.h"

#include "text/rounding.h"

namespace biotest {

std::uint32_t FrameColourSequence::nextComponent()
{
    constexpr double twoToThe32 = 4294967296.0;
    const double draw = static_cast<double>(m_engine()) / twoToThe32; // in [0, 1)
    // draw * 255 lies in [0, 255), so the rounded value always fits.
    return *kit::text::toUint8(draw * 255.0);
}

std::uint32_t FrameColourSequence::next()
{
    const std::uint32_t red = nextComponent();
    const std::uint32_t green = nextComponent();
    const std::uint32_t blue = nextComponent();
    return red + 256 * green + 65536 * blue;
}

} // namespace biotest
