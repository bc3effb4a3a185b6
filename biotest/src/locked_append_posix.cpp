// Appending to the result log on POSIX systems: an exclusive per-descriptor
// lock (flock where there is none), the bytes written at the end and synced.

#include "locked_append_parts.h"

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace biotest::detail {

namespace {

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

} // namespace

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

} // namespace biotest::detail
