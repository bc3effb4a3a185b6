// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace teacher::detail {

// Who may read a file the editor writes.
enum class FileRights {
    OwnerOnly, // a scratch file of the teacher's alone
    TheClass, // the question file and its backups: on POSIX 0640 with the folder's group
};

// Writes `bytes` to a new file `written` (which must not exist yet) and to
// the disk. The file is readable by its owner alone while it is written,
// whatever the umask, and gets `rights` before it is closed. An empty text
// on success, else the system's reason in Russian.
std::string writeNewFile(const std::filesystem::path &written, std::string_view bytes, FileRights rights);

// The bytes of `path` when it is a regular file (a symbolic link is not
// followed), or none.
std::optional<std::string> readRegularFile(const std::filesystem::path &path);

// Puts `written` in the place of `target` in one step, replacing whatever
// file had the name, and writes the folder's entry to the disk.
std::string replaceFile(const std::filesystem::path &written, const std::filesystem::path &target);

// Removes `path` when it is a regular file or a link; a file another
// program holds open may stay.
void removeLeftover(const std::filesystem::path &path);

// Keeps other saves into `folder` out until it goes, so that a save may take
// every scratch file it finds there for the leftover of a save that was
// cut short. Where the folder cannot be locked, `held()` is false.
class FolderLock
{
public:
    explicit FolderLock(const std::filesystem::path &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    bool held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

} // namespace teacher::detail
