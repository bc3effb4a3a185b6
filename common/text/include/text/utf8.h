// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kit::text {

// Decodes the UTF-8 sequence that starts at `pos` and moves `pos` past it.
// A malformed sequence (stray continuation byte, overlong form, surrogate,
// value above U+10FFFF, truncated sequence) gives no value and moves `pos`
// past its first byte only, so a caller can resynchronise byte by byte.
// Precondition: pos < bytes.size().
std::optional<char32_t> decodeUtf8(std::string_view bytes, std::size_t &pos);

// Appends the UTF-8 form of a code point (which must be a Unicode scalar value).
void appendUtf8(std::string &out, char32_t codePoint);

// True when the whole buffer is well-formed UTF-8 (an empty buffer is).
bool isValidUtf8(std::string_view bytes);

// The number of characters (code points) in valid UTF-8.
std::size_t codePointCount(std::string_view utf8);

// The first `count` characters of valid UTF-8 (all of it when shorter).
std::string utf8Prefix(std::string_view utf8, std::size_t count);

// The byte order mark some editors put before UTF-8 text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace kit::text
