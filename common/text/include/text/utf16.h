// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace kit::text {

// The byte order marks that tell UTF-16 text ("Unicode" in Notepad) apart.
inline constexpr std::string_view kUtf16LittleEndianByteOrderMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BigEndianByteOrderMark = "\xFE\xFF";

// Turns UTF-16 bytes, given in pieces of any size, into UTF-8. A code unit or
// a surrogate pair split between two pieces is completed by the next one; an
// unpaired surrogate, and an odd byte left at the end, become U+FFFD.
class Utf16Decoder
{
public:
    explicit Utf16Decoder(bool bigEndian)
        : m_bigEndian(bigEndian)
    {
    }

    // Appends the UTF-8 form of the complete characters in `bytes` to `out`.
    void decode(std::string_view bytes, std::string &out);

    // Ends the text: whatever is still incomplete becomes U+FFFD.
    void finish(std::string &out);

private:
    void takeUnit(char16_t unit, std::string &out);

    bool m_bigEndian;
    bool m_haveByte = false;
    unsigned char m_byte = 0;
    char16_t m_highSurrogate = 0; // 0: none waiting
};

} // namespace kit::text
