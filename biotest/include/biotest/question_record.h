// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace biotest {

// One question of the test: the question text, the four answer options in
// button order, and the number of the right option counted from 0. Texts are
// UTF-8, exactly as the question file holds them (any lettering of the
// options is part of the option texts).
struct QuestionRecord
{
    std::string prompt;
    std::array<std::string, 4> options;
    std::uint8_t rightIndex = 0;
};

inline bool operator==(const QuestionRecord &a, const QuestionRecord &b)
{
    return a.prompt == b.prompt && a.options == b.options && a.rightIndex == b.rightIndex;
}

inline bool operator!=(const QuestionRecord &a, const QuestionRecord &b)
{
    return !(a == b);
}

} // namespace biotest
