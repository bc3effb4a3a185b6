// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace biotest::detail {

// SHA-256 (FIPS 180-4) over bytes given in pieces of any size.
class Sha256
{
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();

    void add(std::string_view bytes);

    // The digest of everything added so far; more may be added afterwards.
    Digest digest() const;

private:
    void compressBlock(const std::uint8_t *block);

    std::array<std::uint32_t, 8> m_state;
    std::array<std::uint8_t, 64> m_block{};
    std::size_t m_blockUsed = 0;
    std::uint64_t m_totalBytes = 0;
};

} // namespace biotest::detail
