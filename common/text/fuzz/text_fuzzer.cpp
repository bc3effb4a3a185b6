// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The text helpers over any bytes: conversions keep what they promise and the
// number reader and the rounding never go astray.

#include "text/cp1251.h"
#include "text/numeric_prefix.h"
#include "text/rounding.h"
#include "text/utf16.h"
#include "text/utf8.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    // Every Windows-1251 byte survives the way there and back.
    const std::string utf8 = kit::text::cp1251ToUtf8(bytes);
    require(kit::text::isValidUtf8(utf8));
    require(kit::text::utf8ToCp1251(utf8) == bytes);
    require(kit::text::codePointCount(utf8) == bytes.size());
    const std::string start = kit::text::utf8Prefix(utf8, size / 2);
    require(kit::text::codePointCount(start) == size / 2 && utf8.compare(0, start.size(), start) == 0);

    // UTF-16 in pieces reads as UTF-16 whole, and is valid UTF-8.
    for (const bool bigEndian : {false, true}) {
        kit::text::Utf16Decoder whole(bigEndian);
        std::string wholeText;
        whole.decode(bytes, wholeText);
        whole.finish(wholeText);
        kit::text::Utf16Decoder pieces(bigEndian);
        std::string piecesText;
        for (std::size_t at = 0; at < size; at += 3)
            pieces.decode(bytes.substr(at, 3), piecesText);
        pieces.finish(piecesText);
        require(wholeText == piecesText);
        require(kit::text::isValidUtf8(wholeText));
    }

    // The number reader agrees with itself.
    const auto number = kit::text::leadingNumber(bytes);
    require(kit::text::numericPrefix(bytes) == number.value_or(0.0));

    // Rounding any double agrees with the processor's own rounding to nearest even.
    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        const int mode = std::fegetround();
        std::fesetround(FE_TONEAREST);
        const double expected = std::nearbyint(value);
        std::fesetround(mode);
        const double rounded = kit::text::roundHalfToEven(value);
        require((std::isnan(value) && std::isnan(rounded)) || rounded == expected);
        require(std::signbit(rounded) == std::signbit(expected) || std::isnan(value));
    }
    return 0;
}
