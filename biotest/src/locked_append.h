#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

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

// Appends `bytes` to the regular file at `path`, creating it when missing,
// as one unit: the file is locked exclusively against other processes and
// threads doing the same, the bytes are written at its end and flushed to
// the disk, and the file is closed. When the file does not end with a line
// end, CR LF goes first, so that the bytes start on a line of their own.
//
// A symbolic link, a FIFO or a device under the name is refused, not
// followed or written to. A file held by another program (opened without
// sharing, or locked) is tried again until `patience` has passed.
//
// If writing or flushing fails, the file is cut back to its former size
// before the lock is released. A file that this call had to create stays,
// empty, after a failure: removing it could lose a record that another copy
// of the program is about to add.
//
// `whileLocked`, when given, runs once the lock is held and before anything
// is written: the tests hold the lock from one process with it.
std::optional<AppendFailure> appendLocked(const std::filesystem::path &path, std::string_view bytes,
    std::chrono::milliseconds patience, const std::function<void()> &whileLocked = {});

// What an error code of the system says about an append.
#ifdef _WIN32
AppendCause causeOfWindowsError(unsigned long error, bool pathIsFolder);
#else
AppendCause causeOfErrno(int error);
#endif

} // namespace biotest::detail
