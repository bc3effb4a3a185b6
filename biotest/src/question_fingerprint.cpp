// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/detail_journal.h"

#include "sha256.h"

namespace biotest {

// Computes a short fingerprint of a sequence of lines with SHA-256. Lines go in through addLine(),
// in an order that matters, and hex16() gives the first 8 bytes of the digest as 16 digits. Copies
// duplicate the hash state, so each goes on independently.
QuestionFingerprint::QuestionFingerprint()
    : m_hash(std::make_unique<detail::Sha256>())
{
}

QuestionFingerprint::~QuestionFingerprint() = default;

QuestionFingerprint::QuestionFingerprint(const QuestionFingerprint &other)
    : m_hash(std::make_unique<detail::Sha256>(*other.m_hash))
{
}

QuestionFingerprint &QuestionFingerprint::operator=(const QuestionFingerprint &other)
{
    *m_hash = *other.m_hash;
    return *this;
}

void QuestionFingerprint::addLine(std::string_view rawLine)
{
    m_hash->add(rawLine);
    // The line end is hashed too, so «ab», «c» and «a», «bc» differ.
    m_hash->add("\r\n");
}

std::string QuestionFingerprint::hex16() const
{
    constexpr char kDigits[] = "0123456789abcdef";
    const detail::Sha256::Digest digest = m_hash->digest();
    std::string hex;
    for (std::size_t i = 0; i < 8; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0F];
    }
    return hex;
}

} // namespace biotest
