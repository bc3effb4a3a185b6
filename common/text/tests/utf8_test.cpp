#include "kit/text/utf8.h"
#include "testing/param_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
    kit::testing::ParamName());

TEST(Utf8Decode, MalformedSequenceSkipsOnlyItsFirstByte)
{
    const std::string bytes = "\xE2\x80x";
    std::size_t pos = 0;
    EXPECT_FALSE(kit::text::decodeUtf8(bytes, pos).has_value());
    EXPECT_EQ(pos, 1u);
}

TEST(Utf8Encode, EveryLengthDecodesBack)
{
    for (const char32_t codePoint : {U'A', U'\u00AB', U'\u0416', U'\u2116', U'\U0001F438'}) {
        std::string bytes;
        kit::text::appendUtf8(bytes, codePoint);
        std::size_t pos = 0;
        EXPECT_EQ(kit::text::decodeUtf8(bytes, pos), codePoint);
        EXPECT_EQ(pos, bytes.size());
    }
}

} // namespace
