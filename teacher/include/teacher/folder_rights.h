// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace teacher {

// What every account of the computer may do with one of the class's files,
// from the POSIX mode bits for others.
struct OpenFile
{
    std::string name;
    bool readable = false;
    bool writable = false;

    bool operator==(const OpenFile &other) const
    {
        return name == other.name && readable == other.readable && writable == other.writable;
    }
};

// The class's files (t1.txt, t2.txt, the detail journal) among `modes` that
// every account may read or write; `modes` holds a file's name and its
// st_mode, for the files that are there.
std::vector<OpenFile> openToEveryAccount(const std::vector<std::pair<std::string, std::uint32_t>> &modes);

// Whether `now` opens a file, or a right on one, that `before` did not:
// news to tell, where a file narrowed is not.
bool opensMore(const std::vector<OpenFile> &before, const std::vector<OpenFile> &now);

// The Russian warning the journal shows for those files: what each one is
// open to and the rights it should have; empty when none is open.
std::string openFilesWarning(const std::vector<OpenFile> &open);

// The class's files in `folder` open to every account as they are now. On
// Windows always none: who may read or write there is set by the files'
// access lists, not by mode bits, and the installer sets them.
std::vector<OpenFile> openClassFiles(const std::filesystem::path &folder);

// The warning for those files; empty when none is open.
std::string folderRightsWarning(const std::filesystem::path &folder);

} // namespace teacher
