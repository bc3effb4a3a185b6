// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <utility>

namespace biotest {

// The outcome of an operation that can fail for reasons outside the program
// (a missing or malformed question file, a result log that cannot be
// written). Either success, or failure with a complete Russian message that
// names the file and is meant to be shown to the pupil or teacher as it is.
// Programming errors (calling operations out of order) are not reported
// this way; they throw std::logic_error.
class [[nodiscard]] Status
{
public:
    static Status success() { return Status(); }
    static Status failure(std::string message) { return Status(std::move(message)); }

    explicit operator bool() const noexcept { return m_ok; }

    // Empty on success.
    const std::string &message() const noexcept { return m_message; }

private:
    Status() = default;
    explicit Status(std::string message)
        : m_ok(false)
        , m_message(std::move(message))
    {
    }

    bool m_ok = true;
    std::string m_message;
};

} // namespace biotest
