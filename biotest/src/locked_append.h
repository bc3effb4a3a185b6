// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace biotest::detail {

// Where an append failed.
enum class AppendStep { Open, Lock, Write, Flush };

// Why, as far as the system tells it.
enum class AppendCause {
    FolderMissing,
    IsFolder,
    IsLink, // a symbolic link stands under the name
    NotRegularFile, // a FIFO, a device or a socket stands under the name
    HeldByOtherProgram, // open without sharing, or locked, by another program
    AccessDenied,
    NotCreatable, // missing, and this user may not create it in its folder
    Replaced, // replaced under its name since it was opened, and the new one may not be opened
    DiskFull,
    FileTooLarge,
    Other,
};

struct AppendFailure
{
    AppendStep step;
    AppendCause cause;
    long systemCode; // errno on POSIX, GetLastError() on Windows
    bool fileRestored; // false only when a partial write could not be taken back
};

// A result log held open for appending, from the moment a program can
// still open it (at start-up, perhaps with a privilege it drops right after)
// to its record. open() creates a missing file; in a folder whose group may
// write in it the new file gets that group and the group's write right, so
// that every account that may write in the folder can append to it. While
// the program runs set-group-id it creates the file only where its own user
// could: a missing log is not made on the strength of the privilege.
class LogFile
{
public:
    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile &) = delete;
    LogFile &operator=(const LogFile &) = delete;

    // Opens (or creates) the file, trying a file that another program holds
    // (opened without sharing, or locked) until `deadline`. A symbolic link, a
    // FIFO or a device under the name is refused, not followed or written
    // to. A file already open is closed first.
    std::optional<AppendFailure> open(
        const std::filesystem::path &path, std::chrono::steady_clock::time_point deadline);

    // Appends `bytes` to the open file as one unit, then closes it: the file
    // is locked exclusively against other processes and threads doing the
    // same, the bytes are written at its end and flushed to the disk. When
    // the file does not end with a line end, CR LF goes first, so that the
    // bytes start on a line of their own. A file held by another program is
    // tried again until `deadline`.
    //
    // If writing or flushing fails, the file is cut back to its former size
    // before the lock is released (on POSIX; on Windows the append rights
    // cannot cut a file, so the bytes go in one write, and the failure tells
    // whether the file kept its size). A file that open() had to create
    // stays, empty, after a failure: removing it could lose a record that
    // another copy of the program is about to add.
    //
    // A file no longer under its name (an editor saves by writing a new file
    // and renaming it over the old one) is left: the bytes go to the file
    // now under the name, opened anew, or, where that is not allowed, the
    // append fails rather than write where nobody will look.
    // `afterWritten`, when given, runs once the bytes are written and
    // flushed, with the lock still held: what another file gets beside them
    // comes in the same order as they.
    std::optional<AppendFailure> append(std::string_view bytes,
        std::chrono::steady_clock::time_point deadline, const std::function<void()> &afterWritten = {});

    bool isOpen() const noexcept;
    void close() noexcept;

    // Bytes that go first, in the same write, when append() finds the file
    // empty: the start of a new file (a header), never put into one that
    // has anything in it.
    void setStartOfEmptyFile(std::string bytes) { m_startOfEmptyFile = std::move(bytes); }

    // The tests' hold on the file, defined in biotest/tests/log_file_testing.h.
    struct Testing;

private:
    bool stillUnderItsName() const;
    // Opens the file now under the name when the open one was replaced; a
    // new file the pupil may not open or create is told as the log replaced.
    std::optional<AppendFailure> reopenIfReplaced(std::chrono::steady_clock::time_point deadline);

    std::filesystem::path m_path;
    std::string m_startOfEmptyFile;
#ifdef _WIN32
    void *m_handle = nullptr;
    bool m_canRead = false; // opened with the right to read (and so to lock)
#else
    int m_fd = -1;
#endif
    // Set by the tests only (Testing): runs once the lock is held, before
    // anything is written.
    std::function<void()> m_whileLocked;
};

// What an error code of the system says about an append.
#ifdef _WIN32
AppendCause causeOfWindowsError(unsigned long error, bool pathIsFolder);
#else
AppendCause causeOfErrno(int error);
#endif

} // namespace biotest::detail
