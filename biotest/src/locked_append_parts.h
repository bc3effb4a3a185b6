// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the two system-specific halves of appendLocked share.

#include "locked_append.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace biotest::detail {

using Clock = std::chrono::steady_clock;

// How often a file held by another program is tried again.
inline constexpr std::chrono::milliseconds kRetryPause{20};

inline AppendFailure failure(AppendStep step, AppendCause cause, long code, bool restored = true)
{
    return AppendFailure{step, cause, code, restored};
}

// What must go before the new bytes so that they start a line of their own,
// given the last byte of the file (none: the file is empty).
inline std::string_view lineEndAfter(std::optional<char> lastByte)
{
    if (!lastByte || *lastByte == '\n')
        return "";
    if (*lastByte == '\r')
        return "\n";
    return "\r\n";
}

inline std::string withLineStart(std::optional<char> lastByte, std::string_view bytes)
{
    std::string all(lineEndAfter(lastByte));
    all += bytes;
    return all;
}

// All that one append writes into a file of `size` bytes.
inline std::string appendedBytes(
    long long size, std::optional<char> lastByte, std::string_view startOfEmptyFile, std::string_view bytes)
{
    if (size == 0)
        return std::string(startOfEmptyFile) + std::string(bytes);
    return withLineStart(lastByte, bytes);
}

} // namespace biotest::detail
