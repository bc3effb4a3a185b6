// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/frame_colour_sequence.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace biotest {
namespace {

std::uint32_t red(std::uint32_t colour)
{
    return colour & 0xFF;
}

// The expected colours come from the standard's definition of mt19937 with
// its default seed (first output 3499211612, 10000th output 4123659995),
// each output scaled as output / 2^32 * 255 and rounded half to even.
TEST(FrameColourSequence, StartsWithTheFixedColours)
{
    FrameColourSequence colours;
    EXPECT_EQ(colours.next(), 0xE723D0u); // RGB (208, 35, 231)
    EXPECT_EQ(colours.next(), 0xF720D5u); // RGB (213, 32, 247)
    EXPECT_EQ(colours.next(), 0xA138E9u); // RGB (233, 56, 161)
}

TEST(FrameColourSequence, TakesThreeDrawsPerColourRedFirst)
{
    // The 3334th colour's red is the 10000th draw: 4123659995 / 2^32 * 255.
    FrameColourSequence colours;
    std::uint32_t colour = 0;
    for (int i = 0; i < 3334; ++i)
        colour = colours.next();
    EXPECT_EQ(red(colour), 245u);
    EXPECT_EQ(colour, 0x0F2BF5u);
}

TEST(FrameColourSequence, EverySequenceStartsFromTheSameState)
{
    FrameColourSequence first;
    FrameColourSequence second;
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(first.next(), second.next()) << "colour " << i;
}

} // namespace
} // namespace biotest
