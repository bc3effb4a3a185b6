// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The only place where the test core writes through the operating system
// directly: appending to a shared file under a lock and flushing it to the
// disk. The system's own part lies in locked_append_windows.cpp or
// locked_append_posix.cpp.

#include "locked_append_parts.h"

namespace biotest::detail {

std::optional<AppendFailure> LogFile::reopenIfReplaced(Clock::time_point deadline)
{
    if (stillUnderItsName())
        return std::nullopt;
    const std::filesystem::path path = m_path; // a copy: open() sets m_path from its argument
    std::optional<AppendFailure> failed = open(path, deadline);
    if (failed && (failed->cause == AppendCause::AccessDenied || failed->cause == AppendCause::NotCreatable))
        failed->cause = AppendCause::Replaced;
    return failed;
}

} // namespace biotest::detail
