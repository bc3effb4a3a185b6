// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "locked_append.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace biotest::detail {

// What the tests do to a log file that the program never does: look at its
// handle and hold its lock while something else happens.
struct LogFile::Testing
{
#ifdef _WIN32
    // The open file's handle, so that the tests can ask the system what
    // rights it holds.
    static void *nativeHandle(const LogFile &file) noexcept
    {
        return file.m_handle;
    }
#endif
    // Runs `hook` at the file's next append, once the lock is held and
    // before anything is written.
    static void whileLocked(LogFile &file, std::function<void()> hook)
    {
        file.m_whileLocked = std::move(hook);
    }
};

} // namespace biotest::detail

namespace biotest::tests {

// Opens the file at `path` and appends `bytes` to it as the result log does,
// both within `patience`, running `whileLocked` (when given) with the lock
// held: how a test holds the lock from one process or thread.
inline std::optional<detail::AppendFailure> appendLocked(const std::filesystem::path &path,
    std::string_view bytes, std::chrono::milliseconds patience, std::function<void()> whileLocked = {})
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    detail::LogFile file;
    if (auto failed = file.open(path, deadline))
        return failed;
    detail::LogFile::Testing::whileLocked(file, std::move(whileLocked));
    return file.append(bytes, deadline);
}

} // namespace biotest::tests
