// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The SHA-256 behind the question fingerprint, against the test vectors of
// FIPS 180-4, fed whole and in pieces that meet the 64-byte blocks and the
// padding's edges at every place that matters.

#include "sha256.h"

#include "testing/param_name.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <tuple>

namespace biotest {
namespace {

std::string hexOf(const detail::Sha256::Digest &digest)
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

struct Vector : kit::tests::NamedCase
{
    std::string message;
    const char *digest;
};

const Vector kVectors[] = {
    {{"Empty"}, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {{"Abc"}, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {{"FourHundredFortyEightBits"}, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
        "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {{"AMillionA"}, std::string(1000000, 'a'),
        "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    // 55, 56 and 64 bytes: the length still fits the last block, just does
    // not, and a message of exactly one block (from sha256sum).
    {{"FiftyFiveBytes"}, std::string(55, 'x'),
        "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
    {{"FiftySixBytes"}, std::string(56, 'x'),
        "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
    {{"OneBlock"}, std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
};

class Sha256Vectors : public ::testing::TestWithParam<std::tuple<Vector, std::size_t>>
{
};

TEST_P(Sha256Vectors, GiveTheirDigestWhateverThePieces)
{
    const auto &[vector, pieceSize] = GetParam();
    detail::Sha256 hash;
    const std::string_view message = vector.message;
    for (std::size_t pos = 0; pos < message.size(); pos += pieceSize)
        hash.add(message.substr(pos, pieceSize));
    EXPECT_EQ(hexOf(hash.digest()), vector.digest);
}

INSTANTIATE_TEST_SUITE_P(Fips, Sha256Vectors,
    ::testing::Combine(::testing::ValuesIn(kVectors), ::testing::Values(1, 3, 63, 64, 65, 1000000)),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) + "InPiecesOf"
            + std::to_string(std::get<1>(info.param));
    });

TEST(Sha256, DigestLeavesTheHashToGoOn)
{
    detail::Sha256 hash;
    hash.add("ab");
    const std::string early = hexOf(hash.digest());
    hash.add("c");
    EXPECT_EQ(hexOf(hash.digest()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_NE(early, hexOf(hash.digest()));
}

} // namespace
} // namespace biotest
