// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/utf16.h"

#include "testing/param_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks that Utf16Decoder turns UTF-16 bytes into the same UTF-8 text in either byte order and
// however the input is cut. Each row is decoded whole and byte by byte, then again with its byte
// pairs swapped. Both helpers end with finish, which deals with input left incomplete.
struct Utf16Case
{
    const char *name;
    std::string bytes; // little endian; the big-endian form is made by swapping
    std::string utf8;
};

// Works on its own copy; the bound i + 1 < size leaves an odd last byte in place.
std::string swappedPairs(std::string bytes)
{
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

std::string decodedWhole(const std::string &bytes, bool bigEndian)
{
    kit::text::Utf16Decoder decoder(bigEndian);
    std::string out;
    decoder.decode(bytes, out);
    decoder.finish(out);
    return out;
}

// Splits every code unit and surrogate pair across calls, so the decoder has to carry its state
// from one decode to the next.
std::string decodedByteByByte(const std::string &bytes, bool bigEndian)
{
    kit::text::Utf16Decoder decoder(bigEndian);
    std::string out;
    for (const char byte : bytes)
        decoder.decode(std::string(1, byte), out);
    decoder.finish(out);
    return out;
}

class Utf16Decoding : public ::testing::TestWithParam<Utf16Case>
{
};

TEST_P(Utf16Decoding, GivesTheSameTextInEitherByteOrderAndAnyPieces)
{
    const Utf16Case &c = GetParam();
    EXPECT_EQ(decodedWhole(c.bytes, false), c.utf8);
    EXPECT_EQ(decodedByteByByte(c.bytes, false), c.utf8);
    // An odd byte at the end stays last after the swap.
    const std::string bigEndian = swappedPairs(c.bytes);
    EXPECT_EQ(decodedWhole(bigEndian, true), c.utf8);
    EXPECT_EQ(decodedByteByByte(bigEndian, true), c.utf8);
}

const std::string kReplacement = "\xEF\xBF\xBD";

// Texts with zero bytes need an explicit length, or the string would stop at the first one. The
// pair D83D DC38 gives 0x10000 + (0x3D << 10) + 0x38 = U+1F438. In LoneHighSurrogate the literal
// is split because "a" would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(Texts, Utf16Decoding,
    ::testing::Values(Utf16Case{"Empty", "", ""}, Utf16Case{"Ascii", std::string("a\0\r\0\n\0", 6), "a\r\n"},
        Utf16Case{"Cyrillic", "\x16\x04\x30\x04", "\xD0\x96\xD0\xB0"},
        Utf16Case{"Dash", "\x14\x20", "\xE2\x80\x94"},
        Utf16Case{"SurrogatePair", "\x3D\xD8\x38\xDC", "\xF0\x9F\x90\xB8"},
        Utf16Case{"LoneHighSurrogate",
            std::string("\x3D\xD8"
                        "a\0",
                4),
            kReplacement + "a"},
        Utf16Case{"LoneLowSurrogate", "\x38\xDC", kReplacement},
        Utf16Case{"HighSurrogateAtTheEnd", "\x3D\xD8", kReplacement},
        Utf16Case{"OddByteAtTheEnd", std::string("a\0b", 3), "a" + kReplacement}),
    kit::tests::ParamName());

} // namespace
