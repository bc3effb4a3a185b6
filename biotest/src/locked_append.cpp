// The only place where the test core calls the operating system directly:
// appending to a shared file under a lock and flushing it to the disk.

#include "locked_append.h"

#include <cstddef>
#include <functional>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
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

AppendFailure failure(AppendStep step, AppendCause cause, long code, bool restored = true)
{
    return AppendFailure{step, cause, code, restored};
}

#ifdef _WIN32

AppendCause causeOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
        return AppendCause::FolderMissing;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
        return AppendCause::AccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return AppendCause::DiskFull;
    case ERROR_FILE_TOO_LARGE:
        return AppendCause::FileTooLarge;
    default:
        return AppendCause::Other;
    }
}

bool isFolder(const std::filesystem::path &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

class Handle
{
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~Handle()
    {
        if (valid())
            CloseHandle(m_handle);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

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
        m_locked = LockFileEx(m_handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &m_overlapped) != 0;
    }
    ~FileLock()
    {
        if (m_locked)
            UnlockFileEx(m_handle, 0, MAXDWORD, MAXDWORD, &m_overlapped);
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    bool locked() const { return m_locked; }

private:
    HANDLE m_handle;
    OVERLAPPED m_overlapped{};
    bool m_locked = false;
};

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

std::optional<AppendFailure> appendUnderProcessLock(
    const std::filesystem::path &path, std::string_view bytes, const std::function<void()> &whileLocked)
{
    Handle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        return failure(AppendStep::Open, isFolder(path) ? AppendCause::IsFolder : causeOf(error),
            static_cast<long>(error));
    }

    FileLock lock(file.get());
    if (!lock.locked()) {
        const DWORD error = GetLastError();
        return failure(AppendStep::Lock, causeOf(error), static_cast<long>(error));
    }
    if (whileLocked)
        whileLocked();

    LARGE_INTEGER oldSize{};
    const LARGE_INTEGER zero{};
    if (GetFileSizeEx(file.get(), &oldSize) == 0
        || SetFilePointerEx(file.get(), zero, nullptr, FILE_END) == 0) {
        const DWORD error = GetLastError();
        return failure(AppendStep::Write, causeOf(error), static_cast<long>(error));
    }

    if (!writeAll(file.get(), bytes)) {
        const DWORD error = GetLastError();
        return failure(
            AppendStep::Write, causeOf(error), static_cast<long>(error), truncateTo(file.get(), oldSize));
    }
    if (FlushFileBuffers(file.get()) == 0) {
        const DWORD error = GetLastError();
        return failure(
            AppendStep::Flush, causeOf(error), static_cast<long>(error), truncateTo(file.get(), oldSize));
    }
    return std::nullopt;
}

#else // POSIX

AppendCause causeOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return AppendCause::FolderMissing;
    case EISDIR:
        return AppendCause::IsFolder;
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

int openForAppend(const std::filesystem::path &path)
{
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Waits for an exclusive lock on the whole file; 0 or the errno. Locks of an
// open file description (Linux) keep threads apart too and work on network
// folders; elsewhere, or on an older kernel, flock() serves.
int lockExclusive(int fd)
{
#ifdef F_OFD_SETLKW
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // the whole file, however long it grows
    int result = 0;
    do {
        result = ::fcntl(fd, F_OFD_SETLKW, &lock);
    } while (result < 0 && errno == EINTR);
    if (result == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
#endif
    int flockResult = 0;
    do {
        flockResult = ::flock(fd, LOCK_EX);
    } while (flockResult < 0 && errno == EINTR);
    return flockResult == 0 ? 0 : errno;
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

std::optional<AppendFailure> appendUnderProcessLock(
    const std::filesystem::path &path, std::string_view bytes, const std::function<void()> &whileLocked)
{
    Descriptor file(openForAppend(path));
    if (!file.valid())
        return failure(AppendStep::Open, causeOf(errno), errno);

    if (const int error = lockExclusive(file.get()); error != 0)
        return failure(AppendStep::Lock, causeOf(error), error);
    if (whileLocked)
        whileLocked();

    struct stat before
    {
    };
    if (::fstat(file.get(), &before) != 0)
        return failure(AppendStep::Write, causeOf(errno), errno);

    if (const int error = writeAll(file.get(), bytes); error != 0)
        return failure(AppendStep::Write, causeOf(error), error, truncateTo(file.get(), before.st_size));

    int syncResult = 0;
    do {
        syncResult = ::fsync(file.get());
    } while (syncResult < 0 && errno == EINTR);
    if (syncResult != 0) {
        const int error = errno;
        return failure(AppendStep::Flush, causeOf(error), error, truncateTo(file.get(), before.st_size));
    }
    return std::nullopt;
}

#endif

} // namespace

std::optional<AppendFailure> appendLocked(
    const std::filesystem::path &path, std::string_view bytes, const std::function<void()> &whileLocked)
{
    return appendUnderProcessLock(path, bytes, whileLocked);
}

} // namespace biotest::detail
