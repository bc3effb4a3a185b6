// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_replace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace teacher::detail {

namespace {

std::string reason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return "нет права записи в папку";
    case ENOSPC:
    case EDQUOT:
        return "на диске нет места";
    case EROFS:
        return "папка только для чтения";
    default:
        return "системная ошибка " + std::to_string(error);
    }
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

std::filesystem::path folderOf(const std::filesystem::path &path)
{
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The folder's own entry is written to the disk too, so that a rename
// survives a power cut.
void syncFolder(const std::filesystem::path &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string writeNewFile(const std::filesystem::path &written, std::string_view bytes, FileRights rights)
{
    // 0600 whatever the umask, which can only take rights away.
    const int fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return reason(errno);
    if (rights == FileRights::TheClass) {
        // The folder's group reads the questions (the test runs in it); a
        // teacher outside that group keeps the group the folder gave.
        struct stat folder
        {
        };
        if (::stat(folderOf(written).c_str(), &folder) == 0)
            (void)!::fchown(fd, static_cast<uid_t>(-1), folder.st_gid);
        ::fchmod(fd, 0640);
    }
    const bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(written.c_str());
        return reason(error);
    }
    return "";
}

std::optional<std::string> readRegularFile(const std::filesystem::path &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat status
    {
    };
    std::optional<std::string> bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.emplace();
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                bytes.reset();
                break;
            }
            if (got == 0)
                break;
            bytes->append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return bytes;
}

std::string replaceFile(const std::filesystem::path &written, const std::filesystem::path &target)
{
    if (::rename(written.c_str(), target.c_str()) != 0)
        return reason(errno);
    syncFolder(folderOf(target));
    return "";
}

void removeLeftover(const std::filesystem::path &path)
{
    struct stat status
    {
    };
    if (::lstat(path.c_str(), &status) == 0 && (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)))
        ::unlink(path.c_str());
}

FolderLock::FolderLock(const std::filesystem::path &folder)
    : m_fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    // Another save holding it is never waited for: this one then leaves
    // the scratch files alone.
    m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // the lock goes with the descriptor
}

} // namespace teacher::detail
