// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <random>

namespace biotest {

// The colours in which the test window repaints its option frame, one per
// "Далее". Each colour takes three draws in [0, 1), for red, green and blue
// in that order, each multiplied by 255 and rounded half to even.
//
// The sequence is the same in every run and on every platform: the draws
// come straight from a default-seeded std::mt19937, whose output the C++
// standard fixes, as engine() / 2^32 (exact in a double). The standard
// distributions are not used, because their algorithms differ between
// standard libraries.
class FrameColourSequence
{
public:
    // The next colour as a COLORREF: red + 256 * green + 65536 * blue.
    std::uint32_t next();

private:
    std::uint32_t nextComponent();

    std::mt19937 m_engine;
};

} // namespace biotest
