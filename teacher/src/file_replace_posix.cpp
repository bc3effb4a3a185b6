// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_replace.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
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

// The folder's own entry is written to the disk too, so that a rename
// survives a power cut.
void syncFolder(const std::filesystem::path &folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string writeNewFile(
    const std::filesystem::path &written, std::string_view bytes, const std::filesystem::path &like)
{
    // Readable by its owner alone until it has the mode of the file it replaces.
    const int fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return reason(errno);
    struct stat old
    {
    };
    if (!like.empty() && ::stat(like.c_str(), &old) == 0) {
        // The group first: a change of group may clear the set-group-id bit.
        if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // A teacher outside the old file's group keeps the folder's group.
        }
        ::fchmod(fd, old.st_mode & 07777);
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

std::string replaceWithBackup(const std::filesystem::path &target, const std::filesystem::path &written,
    const std::filesystem::path &backup)
{
    struct stat old
    {
    };
    if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        // A hard link keeps the old file as the backup without copying it;
        // the old name then goes over to the new file in one rename.
        // Folders that take no hard links (shared network folders among
        // them) get a copy.
        const std::filesystem::path fresh = backup.string() + ".new";
        ::unlink(fresh.c_str());
        if (::link(target.c_str(), fresh.c_str()) != 0) {
            std::ifstream in(target, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!in && !in.eof())
                return "старый файл не удаётся прочитать";
            if (std::string failed = writeNewFile(fresh, bytes, target); !failed.empty())
                return failed;
        }
        if (::rename(fresh.c_str(), backup.c_str()) != 0) {
            const int error = errno;
            ::unlink(fresh.c_str());
            return reason(error);
        }
    }
    if (::rename(written.c_str(), target.c_str()) != 0)
        return reason(errno);
    syncFolder(target.parent_path());
    return "";
}

} // namespace teacher::detail
