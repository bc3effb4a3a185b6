// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/param_name.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the UTF-8 functions: validation, decoding one code point at a position, encoding, and
// cutting or counting by code points. Decoding moves the caller's position, so the tests check
// where it ends as well as the value.
struct Utf8Case
{
    const char *name;
    std::string bytes;
    bool valid;
};

class Utf8Validity : public ::testing::TestWithParam<Utf8Case>
{
};

TEST_P(Utf8Validity, IsRecognised)
{
    EXPECT_EQ(kit::text::isValidUtf8(GetParam().bytes), GetParam().valid);
}

// The invalid rows sit close to valid ones: F4 8F BF BF is U+10FFFF, the last code point, and F4
// 90 80 80 would be U+110000. C0 AF spells "/" in two bytes where one is enough, and ED A0 80
// would be the surrogate U+D800.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Validity,
    ::testing::Values(Utf8Case{"Empty", "", true}, Utf8Case{"Ascii", "abc 123\r\n", true},
        Utf8Case{"Cyrillic", "\xD0\x9B\xD1\x8F\xD0\xB3\xD1\x83\xD1\x88\xD0\xBA\xD0\xB0", true},
        Utf8Case{"ThreeBytes", "\xE2\x80\x94", true}, Utf8Case{"FourBytes", "\xF0\x9F\x90\xB8", true},
        Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", true},
        Utf8Case{"Cp1251Letters", "\xCB\xFF\xE3\xF3\xF8\xEA\xE0", false},
        Utf8Case{"LoneContinuation", "a\x80", false}, Utf8Case{"OverlongSlash", "\xC0\xAF", false},
        Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", false}, Utf8Case{"Surrogate", "\xED\xA0\x80", false},
        Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", false},
        Utf8Case{"InvalidLeadF5", "\xF5\x80\x80\x80", false}, Utf8Case{"TruncatedAtEnd", "ok\xD0", false},
        Utf8Case{"ContinuationMissing", "\xE2\x80x", false}),
    kit::tests::ParamName());

// The position moves by one although E2 80 is a plausible start, so a caller's loop still advances
// and "x" is not swallowed.
TEST(Utf8Decode, MalformedSequenceSkipsOnlyItsFirstByte)
{
    const std::string bytes = "\xE2\x80x";
    std::size_t pos = 0;
    EXPECT_FALSE(kit::text::decodeUtf8(bytes, pos).has_value());
    EXPECT_EQ(pos, 1u);
}

TEST(Utf8Encode, EveryLengthDecodesBack)
{
    // These take 1, 2, 2, 3 and 4 bytes in UTF-8, which covers each encoded length.
    for (const char32_t codePoint : {U'A', U'\u00AB', U'\u0416', U'\u2116', U'\U0001F438'}) {
        std::string bytes;
        kit::text::appendUtf8(bytes, codePoint);
        std::size_t pos = 0;
        EXPECT_EQ(kit::text::decodeUtf8(bytes, pos), codePoint);
        EXPECT_EQ(pos, bytes.size());
    }
}

struct PrefixCase
{
    const char *name;
    std::string text;
    // Counted in code points, not bytes.
    std::size_t count;
    std::string prefix;
    std::size_t codePoints; // of the whole text
};

class Utf8Prefix : public ::testing::TestWithParam<PrefixCase>
{
};

TEST_P(Utf8Prefix, CutsBetweenCharacters)
{
    EXPECT_EQ(kit::text::utf8Prefix(GetParam().text, GetParam().count), GetParam().prefix);
    EXPECT_EQ(kit::text::codePointCount(GetParam().text), GetParam().codePoints);
}

// In Mixed the first three characters take 1 + 3 + 4 = 8 bytes, so cutting by bytes would split
// the dash. A count beyond the end gives the whole text, and 0 gives an empty one.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Prefix,
    ::testing::Values(PrefixCase{"Empty", "", 3, "", 0}, PrefixCase{"Shorter", "ab", 3, "ab", 2},
        PrefixCase{"Ascii", "abcdef", 3, "abc", 6},
        PrefixCase{"Cyrillic", "\xD0\x96\xD0\xB0\xD0\xB1\xD0\xB0", 3, "\xD0\x96\xD0\xB0\xD0\xB1", 4},
        PrefixCase{"Mixed", "a\xE2\x80\x94\xF0\x9F\x90\xB8z", 3, "a\xE2\x80\x94\xF0\x9F\x90\xB8", 4},
        PrefixCase{"None", "abc", 0, "", 3}),
    kit::tests::ParamName());

} // namespace
