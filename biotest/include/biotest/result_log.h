// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/status.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace biotest {

namespace detail {
class LogFile;
}

// The result log: one record (biotest/result_record.h) appended per finished
// test.
//
// Several copies of the program may share one log (a classroom folder), so
// each record is appended as one write under an exclusive lock on the file
// (both a byte-range lock and a flock() lock on POSIX, so that a script
// holding either keeps the test out) and flushed to the disk before
// append() returns; the file is closed again after every record, so a
// record once reported written cannot be lost.
// A log whose last line has no line end (saved by an editor) gets one first,
// so the record starts on a line of its own. A symbolic link, a FIFO or a
// device under the log's name is refused, never followed or written to.
class ResultLog
{
public:
    // A log that another program holds (open without sharing, or locked) is
    // waited for this long before append() gives up.
    explicit ResultLog(std::filesystem::path path = "t2.txt",
        std::chrono::milliseconds lockPatience = std::chrono::seconds(5));
    ~ResultLog();
    ResultLog(ResultLog &&) noexcept;
    ResultLog &operator=(ResultLog &&) noexcept;

    // Opens the log for appending now, creating it empty when missing, and
    // keeps it open for append(): a folder or file the test cannot append to
    // is found before the pupil starts, and a program that holds a privilege
    // only while it opens its files appends later without it. On failure
    // the message (Russian) names the file and what the teacher can do.
    Status open();

    // Appends one record to the log open() opened, or else to the log
    // opened now (a missing log is created), and closes it. On failure the
    // log is left as it was, and the message (Russian) names the file.
    // `besideTheRecord`, when given, runs once the record is written, with
    // the log still locked: the detail journal's line goes in there, so that
    // the two files get their lines in the same order.
    Status append(std::string_view studentName, std::string_view className, std::uint8_t percentage,
        const std::function<void()> &besideTheRecord = {});

private:
    std::filesystem::path m_path;
    std::chrono::milliseconds m_lockPatience;
    std::unique_ptr<detail::LogFile> m_file;
};

} // namespace biotest
