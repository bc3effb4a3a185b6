// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Appending to the result log on Windows: the file opened ahead with the
// append rights alone, an exclusive LockFileEx over the whole file, the bytes
// written at its end in one call and flushed to the disk.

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
    void release() { m_handle = INVALID_HANDLE_VALUE; }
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

// The rights the append needs and no more: appending (never writing over
// what is there, so an ACL that refuses FILE_WRITE_DATA leaves the append
// working), reading the last byte and taking the lock (which wants read or
// write data access), and the file's size and type.
constexpr DWORD kAppendRights = FILE_READ_DATA | FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
// Where even reading is refused, the append alone.
constexpr DWORD kAppendOnlyRights = FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE;

HANDLE createFile(const std::filesystem::path &path, DWORD rights, DWORD flags)
{
    return CreateFileW(path.c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

// Opens with the append rights, or with the append alone where reading is
// refused; `canRead` says which.
HANDLE createWithRights(const std::filesystem::path &path, DWORD flags, bool &canRead)
{
    canRead = true;
    const HANDLE handle = createFile(path, kAppendRights, flags);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_ACCESS_DENIED)
        return handle;
    canRead = false;
    return createFile(path, kAppendOnlyRights, flags);
}

// Opens (or creates) the file itself, not what a link under its name points
// to; another program holding it without sharing is waited for.
std::optional<AppendFailure> openFile(
    const std::filesystem::path &path, Clock::time_point deadline, Handle &file, bool &canRead)
{
    for (;;) {
        file.reset(createWithRights(path, FILE_FLAG_OPEN_REPARSE_POINT, canRead));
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
        file.reset(createWithRights(path, 0, canRead));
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

// Writes at the end of the file in one call: without the right to write
// over the file, a record that failed half-way could not be cut back, so it
// is never split into several writes.
bool writeAtEnd(HANDLE handle, std::string_view bytes)
{
    if (bytes.size() > 0x40000000u) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return false;
    }
    OVERLAPPED atEnd{};
    atEnd.Offset = 0xFFFFFFFFu;
    atEnd.OffsetHigh = 0xFFFFFFFFu;
    DWORD written = 0;
    if (WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, &atEnd) == 0)
        return false;
    if (written != bytes.size()) {
        SetLastError(ERROR_DISK_FULL);
        return false;
    }
    return true;
}

// Whether the file still has the size it had before the write.
bool unchanged(HANDLE handle, LARGE_INTEGER size)
{
    LARGE_INTEGER now{};
    return GetFileSizeEx(handle, &now) != 0 && now.QuadPart == size.QuadPart;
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

LogFile::~LogFile()
{
    close();
}

bool LogFile::isOpen() const noexcept
{
    return m_handle != nullptr;
}

void LogFile::close() noexcept
{
    if (m_handle != nullptr)
        CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
}

bool LogFile::stillUnderItsName() const
{
    BY_HANDLE_FILE_INFORMATION held{};
    if (GetFileInformationByHandle(static_cast<HANDLE>(m_handle), &held) == 0)
        return true; // the append itself will say what is wrong
    const Handle named(CreateFileW(m_path.c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!named.valid()) {
        const DWORD error = GetLastError();
        return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
    }
    BY_HANDLE_FILE_INFORMATION now{};
    return GetFileInformationByHandle(named.get(), &now) != 0
        && now.dwVolumeSerialNumber == held.dwVolumeSerialNumber && now.nFileIndexHigh == held.nFileIndexHigh
        && now.nFileIndexLow == held.nFileIndexLow;
}

std::optional<AppendFailure> LogFile::open(const std::filesystem::path &path, Clock::time_point deadline)
{
    close();
    m_path = path;
    Handle file;
    bool canRead = false;
    if (const auto failed = openFile(path, deadline, file, canRead))
        return failed;
    m_handle = file.get();
    m_canRead = canRead;
    file.release();
    return std::nullopt;
}

std::optional<AppendFailure> LogFile::append(
    std::string_view bytes, Clock::time_point deadline, const std::function<void()> &afterWritten)
{
    if (m_handle == nullptr)
        return failure(AppendStep::Open, AppendCause::Other, ERROR_INVALID_HANDLE);
    if (auto failed = reopenIfReplaced(deadline))
        return failed;
    Handle file(static_cast<HANDLE>(m_handle)); // closed however this ends, after the lock
    m_handle = nullptr;

    // Without the right to read, the system refuses the lock; each write
    // still lands whole at the end of the file.
    FileLock lock(file.get());
    if (const DWORD error = lock.lock(deadline); error != 0 && (m_canRead || error != ERROR_ACCESS_DENIED))
        return failure(AppendStep::Lock, causeOfWindowsError(error, false), static_cast<long>(error));
    if (m_whileLocked)
        m_whileLocked();

    LARGE_INTEGER oldSize{};
    if (GetFileSizeEx(file.get(), &oldSize) == 0) {
        const DWORD error = GetLastError();
        return failure(AppendStep::Write, causeOfWindowsError(error, false), static_cast<long>(error));
    }
    const std::optional<char> lastByte = m_canRead ? lastByteOf(file.get(), oldSize) : std::nullopt;
    const std::string all = appendedBytes(oldSize.QuadPart, lastByte, m_startOfEmptyFile, bytes);

    if (!writeAtEnd(file.get(), all)) {
        const DWORD error = GetLastError();
        return failure(AppendStep::Write, causeOfWindowsError(error, false), static_cast<long>(error),
            unchanged(file.get(), oldSize));
    }
    if (FlushFileBuffers(file.get()) == 0) {
        const DWORD error = GetLastError();
        return failure(AppendStep::Flush, causeOfWindowsError(error, false), static_cast<long>(error), false);
    }
    if (afterWritten)
        afterWritten();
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
