// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/utf16.h"

#include "text/utf8.h"

namespace kit::text {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

void Utf16Decoder::decode(std::string_view bytes, std::string &out)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The first byte of a unit waits in m_byte, which outlives the call, so a piece may end in
        // mid-unit.
        if (!m_haveByte) {
            m_byte = byte;
            m_haveByte = true;
            continue;
        }
        m_haveByte = false;
        const unsigned first = m_bigEndian ? m_byte : byte;
        const unsigned second = m_bigEndian ? byte : m_byte;
        takeUnit(static_cast<char16_t>((first << 8) | second), out);
    }
}

void Utf16Decoder::takeUnit(char16_t unit, std::string &out)
{
    if (m_highSurrogate != 0) {
        const char16_t high = m_highSurrogate;
        m_highSurrogate = 0;
        if (isLowSurrogate(unit)) {
            // Each half carries ten bits: D83D DC38 gives 0x10000 + 0xF400 + 0x38 = U+1F438.
            appendUtf8(out, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(unit) - 0xDC00));
            return;
        }
        // Only the waiting surrogate is replaced; the current unit is still handled below. A high
        // surrogate followed by "A" gives U+FFFD and "A", and after two high ones the second is
        // left waiting.
        appendUtf8(out, replacementCharacter);
    }
    if (isHighSurrogate(unit))
        m_highSurrogate = unit;
    else if (isLowSurrogate(unit))
        appendUtf8(out, replacementCharacter);
    else
        appendUtf8(out, unit);
}

void Utf16Decoder::finish(std::string &out)
{
    // A waiting surrogate and an odd byte together give a single U+FFFD.
    if (m_highSurrogate != 0 || m_haveByte)
        appendUtf8(out, replacementCharacter);
    // With both states cleared, the decoder can start another text.
    m_highSurrogate = 0;
    m_haveByte = false;
}

} // namespace kit::text
