// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Appending to the result log on POSIX systems: the file opened (or made)
// ahead, then both kinds of exclusive lock, the bytes written at the end and
// synced.

#include "locked_append_parts.h"

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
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

    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

constexpr int kOpenFlags = O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// Opens the file itself: a link under its name is refused (ELOOP), and a
// FIFO cannot hold the call, since it does not block.
int openNamed(const std::filesystem::path &path, int moreFlags)
{
    int fd = -1;
    do {
        fd = ::open(path.c_str(), kOpenFlags | moreFlags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::filesystem::path folderOf(const std::filesystem::path &path)
{
    const std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// 0 when the file may be created in its folder, else the errno. A program
// started set-group-id may write in folders of its group that its user may
// not: the file is created there only if the user could create it too
// (access() looks with the real user and group).
int creationRefusal(const std::filesystem::path &path)
{
    if (::getegid() == ::getgid() && ::geteuid() == ::getuid())
        return 0;
    return ::access(folderOf(path).c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

// A log made in a folder that a group may write in gets that group and its
// write right: every pupil who may write in the folder can then append,
// whatever the creator's umask.
void shareWithTheFolderGroup(int fd, const std::filesystem::path &path)
{
    struct stat folder
    {
    };
    struct stat file
    {
    };
    if (::stat(folderOf(path).c_str(), &folder) != 0 || (folder.st_mode & S_IWGRP) == 0
        || ::fstat(fd, &file) != 0)
        return;
    // Either may be refused (a group the creator is not in); the file then
    // stays as the system made it. (Tested rather than cast to void: with
    // the fortified C library a discarded fchown result is a warning.)
    if (file.st_gid != folder.st_gid && ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid) != 0)
        return;
    (void)::fchmod(fd, (file.st_mode & 07777) | S_IRGRP | S_IWGRP);
}

bool isHeld(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

// Opens the file, or creates it when missing; a file that another program
// holds (a lease) refuses even the open for a while. The descriptor, or -1
// with errno set; `notCreatable` tells a missing file that this user may
// not create.
int openOrCreate(const std::filesystem::path &path, Clock::time_point deadline, bool &notCreatable)
{
    notCreatable = false;
    for (;;) {
        int fd = openNamed(path, 0);
        if (fd < 0 && errno == ENOENT) {
            if (const int refusal = creationRefusal(path); refusal != 0) {
                notCreatable = refusal == EACCES || refusal == EPERM || refusal == EROFS;
                errno = refusal;
                return -1;
            }
            fd = openNamed(path, O_CREAT | O_EXCL);
            if (fd >= 0) {
                shareWithTheFolderGroup(fd, path);
                return fd;
            }
            if (errno == EEXIST)
                continue; // made by another copy in between: open that one
        }
        if (fd >= 0 || !isHeld(errno) || Clock::now() >= deadline)
            return fd;
        std::this_thread::sleep_for(kRetryPause);
    }
}

// Whether flock() locks are kept apart from byte-range locks here: not on
// NFS or SMB, where the client makes a flock() a byte-range lock, which
// would then meet the kit's own.
bool flockIsSeparate(int fd)
{
    struct statfs system
    {
    };
    if (::fstatfs(fd, &system) != 0)
        return true;
    switch (static_cast<unsigned long>(system.f_type)) {
    case 0x6969: // NFS
    case 0x517B: // SMB
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
        return false;
    default:
        return true;
    }
}

// 0, EWOULDBLOCK while another holds it, EINVAL where there are no locks of
// an open file description, or another errno.
int tryRangeLock(int fd)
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
        if (errno != EINTR)
            return errno == EAGAIN || errno == EACCES ? EWOULDBLOCK : errno;
    }
#else
    (void)fd;
    return EINVAL;
#endif
}

int tryFlock(int fd)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

// Takes an exclusive lock on the whole file, trying until the deadline; 0 or
// the errno (EWOULDBLOCK when another holds it still). Both kinds of lock
// are taken, since another program may take either: a byte-range lock of
// the open file description (it keeps threads apart too, and works on
// network folders) and, where the system keeps them apart, a flock() lock,
// which is what flock(1) in a script takes. Neither is held while waiting
// for the other, so two writers cannot each hold one and wait for ever.
int lockExclusive(int fd, Clock::time_point deadline)
{
    const bool withFlock = flockIsSeparate(fd);
    for (;;) {
        int error = withFlock ? tryFlock(fd) : 0;
        if (error == 0) {
            error = tryRangeLock(fd);
            if (error == EINVAL) // no such locks here: the flock() serves alone
                error = withFlock ? 0 : tryFlock(fd);
            if (error != 0 && withFlock)
                ::flock(fd, LOCK_UN);
        }
        if (error == 0)
            return 0;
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

} // namespace

LogFile::~LogFile()
{
    close();
}

bool LogFile::isOpen() const noexcept
{
    return m_fd >= 0;
}

void LogFile::close() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd); // also releases the locks
    m_fd = -1;
}

bool LogFile::stillUnderItsName() const
{
    struct stat held
    {
    };
    struct stat named
    {
    };
    if (::fstat(m_fd, &held) != 0)
        return true; // the append itself will say what is wrong
    return ::lstat(m_path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

std::optional<AppendFailure> LogFile::open(const std::filesystem::path &path, Clock::time_point deadline)
{
    close();
    m_path = path;
    bool notCreatable = false;
    const int fd = openOrCreate(path, deadline, notCreatable);
    if (notCreatable)
        return failure(AppendStep::Open, AppendCause::NotCreatable, ENOENT);
    if (fd < 0)
        return failure(AppendStep::Open, causeOfErrno(errno), errno);
    Descriptor file(fd);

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
    m_fd = file.release();
    return std::nullopt;
}

std::optional<AppendFailure> LogFile::append(
    std::string_view bytes, Clock::time_point deadline, const std::function<void()> &afterWritten)
{
    if (m_fd < 0)
        return failure(AppendStep::Open, AppendCause::Other, EBADF);
    if (auto failed = reopenIfReplaced(deadline))
        return failed;
    const Descriptor file(m_fd); // closed, and so unlocked, however this ends
    m_fd = -1;

    if (const int error = lockExclusive(file.get(), deadline); error != 0)
        return failure(AppendStep::Lock, causeOfErrno(error), error);
    if (m_whileLocked)
        m_whileLocked();

    struct stat before
    {
    };
    if (::fstat(file.get(), &before) != 0)
        return failure(AppendStep::Write, causeOfErrno(errno), errno);
    const std::string all =
        appendedBytes(before.st_size, lastByteOf(file.get(), before.st_size), m_startOfEmptyFile, bytes);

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
    if (afterWritten)
        afterWritten();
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
