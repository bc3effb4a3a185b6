#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace biotest::detail {

// Where an append failed.
enum class AppendStep { Open, Lock, Write, Flush };

// Why, as far as the system tells it.
enum class AppendCause { FolderMissing, IsFolder, AccessDenied, DiskFull, FileTooLarge, Other };

struct AppendFailure
{
    AppendStep step;
    AppendCause cause;
    long systemCode; // errno on POSIX, GetLastError() on Windows
    bool fileRestored; // false only when a partial write could not be taken back
};

// Appends `bytes` to the file at `path`, creating it when missing, as one
// unit: the file is locked exclusively against other processes and threads
// doing the same, the bytes are written at its end and flushed to the disk,
// and the file is closed. If writing or flushing fails, the file is cut back
// to its former size before the lock is released. A file that this call had
// to create stays, empty, after a failure: removing it could lose a record
// that another copy of the program is about to add.
//
// `whileLocked`, when given, runs once the lock is held and before anything
// is written: the tests hold the lock from one process with it.
std::optional<AppendFailure> appendLocked(
    const std::filesystem::path &path, std::string_view bytes, const std::function<void()> &whileLocked = {});

} // namespace biotest::detail
