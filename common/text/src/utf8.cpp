// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/utf8.h"

namespace kit::text {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

// Advances `pos` past the lead byte at once, so that every failing return leaves it there; only a
// fully checked sequence moves it further.
std::optional<char32_t> decodeUtf8(std::string_view bytes, std::size_t &pos)
{
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    const std::size_t start = pos;
    ++pos;
    if (lead < 0x80)
        return lead;

    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0; // below this the sequence is an overlong form
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        // Reached by continuation bytes in lead position (0x80..0xBF) and by 0xF8..0xFF.
        return std::nullopt;
    }

    // Subtracting from the size cannot wrap, since `start` lies inside the buffer.
    if (bytes.size() - start < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[start + i]);
        if (!isContinuation(byte))
            return std::nullopt;
        // Each continuation byte adds six low bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    // The lead byte patterns alone let these through: C0 80 yields 0, ED A0 80 yields 0xD800, and
    // leads F5..F7 yield values above 0x10FFFF.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;

    pos = start + length;
    return value;
}

// The lead byte holds the top bits and the sequence length, the others six bits each: U+0451
// becomes D1 91. The value is not checked here.
void appendUtf8(std::string &out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Counts the bytes that start a character, without decoding, so malformed input goes unnoticed.
std::size_t codePointCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char byte : utf8)
        count += isContinuation(static_cast<unsigned char>(byte)) ? 0 : 1;
    return count;
}

std::string utf8Prefix(std::string_view utf8, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t seen = 0; end < utf8.size(); ++end) {
        // Stops at the start of character number `count`, counted from zero, so no character is
        // split. With D0 B0 D1 8F and a count of 1, the loop ends at offset 2; a count of 0 ends
        // it at once.
        if (!isContinuation(static_cast<unsigned char>(utf8[end])) && seen++ == count)
            break;
    }
    return std::string(utf8.substr(0, end));
}

bool isValidUtf8(std::string_view bytes)
{
    std::size_t pos = 0;
    // Terminates because decodeUtf8 moves `pos` on by at least one byte.
    while (pos < bytes.size()) {
        if (!decodeUtf8(bytes, pos))
            return false;
    }
    return true;
}

} // namespace kit::text
