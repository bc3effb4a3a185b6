// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/param_name.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kit::text::cp1251ToUtf8;
using kit::text::utf8ToCp1251;

struct CodePageCase
{
    // ParamName turns this into the test's name, so it must be unique within the suite and made of
    // letters, digits or underscores.
    const char *name;
    // Built from a literal, which ends at its first zero byte, so a case cannot contain one that
    // way.
    std::string cp1251;
    std::string utf8;
};

class CodePageMapping : public ::testing::TestWithParam<CodePageCase>
{
};

// Checks both directions with the same pair, so a case here needs text that the code page can
// represent exactly.
TEST_P(CodePageMapping, DecodesAndEncodes)
{
    EXPECT_EQ(cp1251ToUtf8(GetParam().cp1251), GetParam().utf8);
    EXPECT_EQ(utf8ToCp1251(GetParam().utf8), GetParam().cp1251);
}

// One or more bytes from every stretch of the table.
INSTANTIATE_TEST_SUITE_P(Table, CodePageMapping,
    ::testing::Values(CodePageCase{"Ascii", "Frog 27\r\n", "Frog 27\r\n"},
        CodePageCase{"FirstAndLastLetters", "\xC0\xDF\xE0\xFF", "\xD0\x90\xD0\xAF\xD0\xB0\xD1\x8F"},
        CodePageCase{"Word", "\xEB\xFF\xE3\xF3\xF8\xEA\xE0",
            "\xD0\xBB\xD1\x8F\xD0\xB3\xD1\x83\xD1\x88\xD0\xBA\xD0\xB0"},
        CodePageCase{"YoCapitalAndSmall", "\xA8\xB8", "\xD0\x81\xD1\x91"},
        CodePageCase{"Guillemets", "\xAB\xBB", "\xC2\xAB\xC2\xBB"},
        CodePageCase{"NumeroSign", "\xB9", "\xE2\x84\x96"},
        CodePageCase{"EmDashAndEllipsis", "\x97\x85", "\xE2\x80\x94\xE2\x80\xA6"},
        CodePageCase{"Euro", "\x88", "\xE2\x82\xAC"},
        CodePageCase{"SerbianDje", "\x80\x90", "\xD0\x82\xD1\x92"},
        CodePageCase{"UkrainianGhe", "\xA5\xB4", "\xD2\x90\xD2\x91"},
        CodePageCase{"NoBreakSpace", "\xA0", "\xC2\xA0"}, CodePageCase{"UnassignedByte", "\x98", "\xC2\x98"}),
    kit::tests::ParamName());

// Covers zero as well, since the bytes are appended one by one. It compares only the final result;
// the UTF-8 in between is pinned by the table cases above.
TEST(CodePage, EveryByteSurvivesARoundTrip)
{
    std::string all;
    // An int counter can reach 256 and end the loop, which an 8-bit one could not.
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const std::string utf8 = cp1251ToUtf8(all);
    EXPECT_EQ(utf8ToCp1251(utf8), all);
}

// Tested in one direction only, because "?" decodes to a plain question mark and the original
// character is gone.
struct UnrepresentableCase
{
    const char *name;
    std::string utf8;
    std::string cp1251;
};

class CodePageUnrepresentable : public ::testing::TestWithParam<UnrepresentableCase>
{
};

TEST_P(CodePageUnrepresentable, BecomesQuestionMark)
{
    EXPECT_EQ(utf8ToCp1251(GetParam().utf8), GetParam().cp1251);
}

// The four bytes of the emoji are one valid sequence and give one "?", while FF and FE each fail
// as a lead byte and give two. The "b" stands in its own literal because it is a hex digit and
// would otherwise be read as part of the \xFE escape.
INSTANTIATE_TEST_SUITE_P(Characters, CodePageUnrepresentable,
    ::testing::Values(UnrepresentableCase{"LatinWithAcute", "caf\xC3\xA9", "caf?"},
        UnrepresentableCase{"Chinese", "\xE4\xB8\xAD", "?"},
        UnrepresentableCase{"FrogEmojiIsOneCharacter", "\xD0\x90\xF0\x9F\x90\xB8\xD0\x91", "\xC0?\xC1"},
        UnrepresentableCase{"MalformedBytesEach",
            "a\xFF\xFE"
            "b",
            "a??b"}),
    kit::tests::ParamName());

} // namespace
