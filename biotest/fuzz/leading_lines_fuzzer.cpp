// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The line reader over any bytes, handed over in pieces of any size: the
// pieces must not change what is read, and the lines keep to their limits.

#include "biotest/leading_lines.h"

#include "text/utf8.h"

#include "fuzz_folder.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

using biotest::fuzz::require;

namespace {

constexpr std::size_t kCount = 162;

biotest::LeadingLines readInPieces(std::string_view bytes, std::size_t piece)
{
    std::size_t at = 0;
    return biotest::readLeadingLines(
        [&](char *buffer, std::size_t size) -> std::optional<std::size_t> {
            const std::size_t n = std::min({size, piece, bytes.size() - at});
            bytes.copy(buffer, n, at);
            at += n;
            return n;
        },
        kCount);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets the size of the pieces; the rest is the file.
    const std::size_t piece = data[0] % 17 + 1;
    const std::string_view bytes(reinterpret_cast<const char *>(data + 1), size - 1);

    const auto whole = readInPieces(bytes, bytes.size() + 1);
    const auto pieces = readInPieces(bytes, piece);
    require(whole.lines == pieces.lines && whole.end == pieces.end && whole.cutLines == pieces.cutLines);

    require(whole.lines.size() <= kCount);
    require((whole.lines.size() == kCount) == (whole.end == biotest::LinesEnd::CountReached));
    for (const std::string &line : whole.lines) {
        require(kit::text::isValidUtf8(line));
        require(kit::text::codePointCount(line) <= biotest::kMaxLineCharacters);
        require(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    }
    for (std::size_t i = 0; i < whole.cutLines.size(); ++i) {
        require(whole.cutLines[i] < whole.lines.size());
        require(i == 0 || whole.cutLines[i - 1] < whole.cutLines[i]);
        require(kit::text::codePointCount(whole.lines[whole.cutLines[i]]) == biotest::kMaxLineCharacters);
    }
    return 0;
}
