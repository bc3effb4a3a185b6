// The only place where the test core writes through the operating system
// directly: appending to a shared file under a lock and flushing it to the disk.

#include "locked_append.h"

#include <cstddef>
#include <functional>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace biotest::detail {

namespace {

using Clock = std::chrono::steady_clock;

// How often a file held by another program is tried again.
constexpr std::chrono::milliseconds kRetryPause{20};

AppendFailure failure(AppendStep step, AppendCause cause, long code, bool restored = true)
{
    return AppendFailure{step, cause, code, restored};
}

// What must go before the new bytes so that they start a line of their own,
// given the last byte of the file (none: the file is empty).
std::string_view lineEndAfter(std::optional<char> lastByte)
{
    if (!lastByte || *lastByte == '\n')
        return "";
    if (*lastByte == '\r')
        return "\n";
    return "\r\n";
}

std::string withLineStart(std::optional<char> lastByte, std::string_view bytes)
{
    std::string all(lineEndAfter(lastByte));
    all += bytes;
    return all;
}

#ifdef _WIN32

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

#else // POSIX

class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd); // also releases the lock
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    bool valid() const { return m_fd >= 0; }
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Opens (or creates) the file itself: a link under its name is refused
// (ELOOP), and a FIFO cannot hold the call, since it does not block.
int openForAppend(const std::filesystem::path &path)
{
    int fd = -1;
    do {
        fd = ::open(
            path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool isBusy(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EACCES;
}

// Takes an exclusive lock on the whole file, trying until the deadline; 0 or
// the errno (EWOULDBLOCK when another holds it still). Locks of an open file
// description (Linux) keep threads apart too and work on network folders;
// elsewhere, or on an older kernel, flock() serves.
int lockExclusive(int fd, Clock::time_point deadline)
{
#ifdef F_OFD_SETLK
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // the whole file, however long it grows
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return 0;
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error == EINVAL)
            break; // no such locks here: flock() below
        if (!isBusy(error))
            return error;
        if (Clock::now() >= deadline)
            return EWOULDBLOCK;
        std::this_thread::sleep_for(kRetryPause);
    }
#endif
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK)
            return error;
        if (Clock::now() >= deadline)
            return EWOULDBLOCK;
        std::this_thread::sleep_for(kRetryPause);
    }
}

// 0 or the errno.
int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

bool truncateTo(int fd, off_t size)
{
    return ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}

std::optional<char> lastByteOf(int fd, off_t size)
{
    char byte = 0;
    if (size <= 0 || ::pread(fd, &byte, 1, size - 1) != 1)
        return std::nullopt;
    return byte;
}

// A file that another program holds (a lease) refuses even the open for a while.
int openWaiting(const std::filesystem::path &path, Clock::time_point deadline)
{
    for (;;) {
        const int fd = openForAppend(path);
        if (fd >= 0 || !(errno == EAGAIN || errno == EWOULDBLOCK) || Clock::now() >= deadline)
            return fd;
        std::this_thread::sleep_for(kRetryPause);
    }
}

std::optional<AppendFailure> appendUnderLock(const std::filesystem::path &path, std::string_view bytes,
    Clock::time_point deadline, const std::function<void()> &whileLocked)
{
    Descriptor file(openWaiting(path, deadline));
    if (!file.valid())
        return failure(AppendStep::Open, causeOfErrno(errno), errno);

    struct stat opened
    {
    };
    if (::fstat(file.get(), &opened) != 0)
        return failure(AppendStep::Open, causeOfErrno(errno), errno);
    if (!S_ISREG(opened.st_mode))
        return failure(AppendStep::Open, AppendCause::NotRegularFile, 0);
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return failure(AppendStep::Open, causeOfErrno(errno), errno);

    if (const int error = lockExclusive(file.get(), deadline); error != 0)
        return failure(AppendStep::Lock, causeOfErrno(error), error);
    if (whileLocked)
        whileLocked();

    struct stat before
    {
    };
    if (::fstat(file.get(), &before) != 0)
        return failure(AppendStep::Write, causeOfErrno(errno), errno);
    const std::string all = withLineStart(lastByteOf(file.get(), before.st_size), bytes);

    if (const int error = writeAll(file.get(), all); error != 0)
        return failure(AppendStep::Write, causeOfErrno(error), error, truncateTo(file.get(), before.st_size));

    int syncResult = 0;
    do {
        syncResult = ::fsync(file.get());
    } while (syncResult < 0 && errno == EINTR);
    if (syncResult != 0) {
        const int error = errno;
        return failure(AppendStep::Flush, causeOfErrno(error), error, truncateTo(file.get(), before.st_size));
    }
    return std::nullopt;
}

#endif

} // namespace

#ifdef _WIN32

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

#else

AppendCause causeOfErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return AppendCause::FolderMissing;
    case EISDIR:
        return AppendCause::IsFolder;
    case ELOOP:
        return AppendCause::IsLink;
    case ENXIO:
        return AppendCause::NotRegularFile;
#if EAGAIN != EWOULDBLOCK
    case EAGAIN:
#endif
    case EWOULDBLOCK:
        return AppendCause::HeldByOtherProgram;
    case EACCES:
    case EPERM:
    case EROFS:
        return AppendCause::AccessDenied;
    case ENOSPC:
#if defined(EDQUOT) && EDQUOT != ENOSPC
    case EDQUOT:
#endif
        return AppendCause::DiskFull;
    case EFBIG:
        return AppendCause::FileTooLarge;
    default:
        return AppendCause::Other;
    }
}

#endif

std::optional<AppendFailure> appendLocked(const std::filesystem::path &path, std::string_view bytes,
    std::chrono::milliseconds patience, const std::function<void()> &whileLocked)
{
    return appendUnderLock(path, bytes, Clock::now() + patience, whileLocked);
}

} // namespace biotest::detail
