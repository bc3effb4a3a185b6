// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace kit::text {

// Windows-1251 (the Cyrillic ANSI code page) to UTF-8. Every byte has a
// meaning: 0x98, which the code page leaves unassigned, becomes U+0098, as
// Windows itself decodes it, so that any byte survives a round trip.
std::string cp1251ToUtf8(std::string_view cp1251);

// UTF-8 to Windows-1251. A character the code page cannot hold, and each
// byte of a malformed UTF-8 sequence, becomes "?".
std::string utf8ToCp1251(std::string_view utf8);

} // namespace kit::text
