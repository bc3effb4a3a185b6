// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The result phrase: two blanks before the number, the suffix agreeing with
// the whole count.

#include "labelling/labelling_board.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using labelling::LabellingBoard;

// Checks the phrase on both sides of each change of ending: 1 takes ОШИБКУ, 2 to 4 take ОШИБКИ,
// and the other listed counts take ОШИБОК. The last digit does not decide, so 21 and 22 end like
// 5.
struct PhraseCase
{
    // An int prints as a number, while a std::uint8_t would go to the stream as a character.
    int count;
    std::string phrase;
};

std::ostream &operator<<(std::ostream &os, const PhraseCase &c)
{
    return os << c.count;
}

class ResultPhrase : public ::testing::TestWithParam<PhraseCase>
{
};

TEST_P(ResultPhrase, IsTheWholeText)
{
    // The cast keeps the count unchanged only from 0 to 255, the largest case.
    EXPECT_EQ(LabellingBoard::resultPhrase(static_cast<std::uint8_t>(GetParam().count)), GetParam().phrase);
}

INSTANTIATE_TEST_SUITE_P(LabellingBoard, ResultPhrase,
    ::testing::Values(PhraseCase{0, "ВЫ ДОПУСТИЛИ  0 ОШИБОК"}, PhraseCase{1, "ВЫ ДОПУСТИЛИ  1 ОШИБКУ"},
        PhraseCase{2, "ВЫ ДОПУСТИЛИ  2 ОШИБКИ"}, PhraseCase{3, "ВЫ ДОПУСТИЛИ  3 ОШИБКИ"},
        PhraseCase{4, "ВЫ ДОПУСТИЛИ  4 ОШИБКИ"}, PhraseCase{5, "ВЫ ДОПУСТИЛИ  5 ОШИБОК"},
        PhraseCase{8, "ВЫ ДОПУСТИЛИ  8 ОШИБОК"}, PhraseCase{10, "ВЫ ДОПУСТИЛИ  10 ОШИБОК"},
        PhraseCase{11, "ВЫ ДОПУСТИЛИ  11 ОШИБОК"}, PhraseCase{12, "ВЫ ДОПУСТИЛИ  12 ОШИБОК"},
        PhraseCase{21, "ВЫ ДОПУСТИЛИ  21 ОШИБОК"}, PhraseCase{22, "ВЫ ДОПУСТИЛИ  22 ОШИБОК"},
        PhraseCase{24, "ВЫ ДОПУСТИЛИ  24 ОШИБОК"}, PhraseCase{101, "ВЫ ДОПУСТИЛИ  101 ОШИБОК"},
        PhraseCase{255, "ВЫ ДОПУСТИЛИ  255 ОШИБОК"}));

} // namespace
