// Appending to the result log on Windows: an exclusive LockFileEx over the
// whole file, the bytes written at its end and flushed to the disk.

#include "locked_append_parts.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <thread>

#include <windows.h>

namespace biotest::detail {

namespace {

bool isFolder(const std::filesystem::path &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

class Handle
{
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE)
        : m_handle(handle)
    {
    }
    ~Handle() { reset(); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    void reset(HANDLE handle = INVALID_HANDLE_VALUE)
    {
        if (valid())
            CloseHandle(m_handle);
        m_handle = handle;
    }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// Holds an exclusive lock on the whole file (every byte it has or may get).
class FileLock
{
public:
    explicit FileLock(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~FileLock()
    {
        if (m_locked)
            UnlockFileEx(m_handle, 0, MAXDWORD, MAXDWORD, &m_overlapped);
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Tries until the deadline; 0 or the error.
    DWORD lock(Clock::time_point deadline)
    {
        for (;;) {
            m_overlapped = OVERLAPPED{};
            if (LockFileEx(m_handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                    MAXDWORD, &m_overlapped)
                != 0) {
                m_locked = true;
                return 0;
            }
            const DWORD error = GetLastError();
            if (causeOfWindowsError(error, false) != AppendCause::HeldByOtherProgram
                || Clock::now() >= deadline)
                return error;
            std::this_thread::sleep_for(kRetryPause);
        }
    }

private:
    HANDLE m_handle;
    OVERLAPPED m_overlapped{};
    bool m_locked = false;
};

HANDLE createFile(const std::filesystem::path &path, DWORD flags)
{
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
        FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

// Opens (or creates) the file itself, not what a link under its name points
// to; another program holding it without sharing is waited for.
std::optional<AppendFailure> openFile(
    const std::filesystem::path &path, Clock::time_point deadline, Handle &file)
{
    for (;;) {
        file.reset(createFile(path, FILE_FLAG_OPEN_REPARSE_POINT));
        if (file.valid())
            break;
        const DWORD error = GetLastError();
        const AppendCause cause = causeOfWindowsError(error, isFolder(path));
        if (cause != AppendCause::HeldByOtherProgram || Clock::now() >= deadline)
            return failure(AppendStep::Open, cause, static_cast<long>(error));
        std::this_thread::sleep_for(kRetryPause);
    }

    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (GetFileInformationByHandleEx(file.get(), FileAttributeTagInfo, &tag, sizeof tag) == 0) {
        const DWORD error = GetLastError();
        return failure(AppendStep::Open, causeOfWindowsError(error, false), static_cast<long>(error));
    }
    if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        if (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT)
            return failure(AppendStep::Open, AppendCause::IsLink, 0);
        // Another kind of reparse point (a file kept by a synchronisation
        // service, for one) is an ordinary file to write to.
        file.reset(createFile(path, 0));
        if (!file.valid()) {
            const DWORD error = GetLastError();
            return failure(
                AppendStep::Open, causeOfWindowsError(error, isFolder(path)), static_cast<long>(error));
        }
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return failure(AppendStep::Open, AppendCause::NotRegularFile, 0);
    return std::nullopt;
}

bool truncateTo(HANDLE handle, LARGE_INTEGER size)
{
    return SetFilePointerEx(handle, size, nullptr, FILE_BEGIN) != 0 && SetEndOfFile(handle) != 0
        && FlushFileBuffers(handle) != 0;
}

bool writeAll(HANDLE handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (WriteFile(handle, bytes.data(), chunk, &written, nullptr) == 0)
            return false;
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

std::optional<char> lastByteOf(HANDLE handle, LARGE_INTEGER size)
{
    if (size.QuadPart <= 0)
        return std::nullopt;
    OVERLAPPED at{};
    const ULONGLONG offset = static_cast<ULONGLONG>(size.QuadPart - 1);
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    char byte = 0;
    DWORD got = 0;
    if (ReadFile(handle, &byte, 1, &got, &at) == 0 || got != 1)
        return std::nullopt;
    return byte;
}

} // namespace

std::optional<AppendFailure> appendUnderLock(const std::filesystem::path &path, std::string_view bytes,
    Clock::time_point deadline, const std::function<void()> &whileLocked)
{
    Handle file;
    if (const auto failed = openFile(path, deadline, file))
        return failed;

    FileLock lock(file.get());
    if (const DWORD error = lock.lock(deadline); error != 0)
        return failure(AppendStep::Lock, causeOfWindowsError(error, false), static_cast<long>(error));
    if (whileLocked)
        whileLocked();

    LARGE_INTEGER oldSize{};
    if (GetFileSizeEx(file.get(), &oldSize) == 0) {
        const DWORD error = GetLastError();
        return failure(AppendStep::Write, causeOfWindowsError(error, false), static_cast<long>(error));
    }
    const std::string all = withLineStart(lastByteOf(file.get(), oldSize), bytes);
    const LARGE_INTEGER zero{};
    if (SetFilePointerEx(file.get(), zero, nullptr, FILE_END) == 0) {
        const DWORD error = GetLastError();
        return failure(AppendStep::Write, causeOfWindowsError(error, false), static_cast<long>(error));
    }

    if (!writeAll(file.get(), all)) {
        const DWORD error = GetLastError();
        return failure(AppendStep::Write, causeOfWindowsError(error, false), static_cast<long>(error),
            truncateTo(file.get(), oldSize));
    }
    if (FlushFileBuffers(file.get()) == 0) {
        const DWORD error = GetLastError();
        return failure(AppendStep::Flush, causeOfWindowsError(error, false), static_cast<long>(error),
            truncateTo(file.get(), oldSize));
    }
    return std::nullopt;
}

AppendCause causeOfWindowsError(unsigned long error, bool pathIsFolder)
{
    if (pathIsFolder)
        return AppendCause::IsFolder;
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return AppendCause::FolderMissing;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return AppendCause::HeldByOtherProgram;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return AppendCause::AccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return AppendCause::DiskFull;
    case ERROR_FILE_TOO_LARGE:
        return AppendCause::FileTooLarge;
    case ERROR_CANT_ACCESS_FILE:
    case ERROR_CANT_RESOLVE_FILENAME:
        return AppendCause::IsLink;
    default:
        return AppendCause::Other;
    }
}

} // namespace biotest::detail
