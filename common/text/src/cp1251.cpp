// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/cp1251.h"

#include "text/utf8.h"

#include <array>
#include <cstddef>

namespace kit::text {

namespace {

// Code points of the bytes 0x80..0xBF. The bytes 0xC0..0xFF are the Russian
// alphabet А..я in order (U+0410..U+044F); 0x00..0x7F are ASCII.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
};

constexpr char32_t kFirstLetter = 0x0410; // А, byte 0xC0
constexpr char32_t kLastLetter = 0x044F; // я, byte 0xFF

char32_t decodeByte(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return kUpperHalf[byte - 0x80];
    return kFirstLetter + (byte - 0xC0);
}

char encodeCodePoint(char32_t codePoint)
{
    if (codePoint < 0x80)
        return static_cast<char>(codePoint);
    if (codePoint >= kFirstLetter && codePoint <= kLastLetter)
        return static_cast<char>(0xC0 + (codePoint - kFirstLetter));
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == codePoint)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

std::string cp1251ToUtf8(std::string_view cp1251)
{
    std::string utf8;
    utf8.reserve(cp1251.size() * 2);
    for (const char byte : cp1251)
        appendUtf8(utf8, decodeByte(static_cast<unsigned char>(byte)));
    return utf8;
}

std::string utf8ToCp1251(std::string_view utf8)
{
    std::string cp1251;
    cp1251.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto codePoint = decodeUtf8(utf8, pos);
        cp1251 += codePoint ? encodeCodePoint(*codePoint) : '?';
    }
    return cp1251;
}

} // namespace kit::text
