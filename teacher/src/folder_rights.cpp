// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/folder_rights.h"

#include "biotest/detail_journal.h"

#include <algorithm>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace teacher {

namespace {

// Finds which of the test's files every account of the computer may read or change, and words a
// warning about them. openClassFiles() collects the modes, openToEveryAccount() filters them, and
// openFilesWarning() makes the text. Only the bits for others count: 0644 is reported as readable,
// 0660 not at all.
constexpr std::uint32_t kOthersRead = 0004;
constexpr std::uint32_t kOthersWrite = 0002;

bool isClassFile(const std::string &name)
{
    return name == "t1.txt" || name == "t2.txt" || name == biotest::kDetailJournalName;
}

std::string openTo(const OpenFile &file)
{
    // Called only for files with at least one of the two rights, so not readable means writable.
    if (file.readable && file.writable)
        return "читать и изменять";
    return file.readable ? "читать" : "изменять";
}

} // namespace

std::vector<OpenFile> openToEveryAccount(const std::vector<std::pair<std::string, std::uint32_t>> &modes)
{
    std::vector<OpenFile> open;
    for (const auto &[name, mode] : modes) {
        const OpenFile file{name, (mode & kOthersRead) != 0, (mode & kOthersWrite) != 0};
        if (isClassFile(name) && (file.readable || file.writable))
            open.push_back(file);
    }
    return open;
}

// True when a file is newly open or has gained a right: from reading to reading and changing
// counts, losing a right does not. Files are matched by name, so their order is of no matter.
bool opensMore(const std::vector<OpenFile> &before, const std::vector<OpenFile> &now)
{
    for (const OpenFile &file : now) {
        const auto was = std::find_if(
            before.begin(), before.end(), [&file](const OpenFile &old) { return old.name == file.name; });
        if (was == before.end() || (file.readable && !was->readable) || (file.writable && !was->writable))
            return true;
    }
    return false;
}

// An empty text means there is nothing to warn of.
std::string openFilesWarning(const std::vector<OpenFile> &open)
{
    if (open.empty())
        return {};
    std::string files;
    for (const OpenFile &file : open)
        files += (files.empty() ? "" : "; ") + file.name + " — " + openTo(file);
    return "Внимание: файлы теста открыты всем учётным записям компьютера, и ученикам тоже: " + files
        + ". Дайте им права из руководства (раздел «Права на файлы теста»): t1.txt — 0640, t2.txt и "
        + biotest::kDetailJournalName + " — 0660, группа frogkit.";
}

std::vector<OpenFile> openClassFiles(const std::filesystem::path &folder)
{
#ifdef _WIN32
    (void)folder;
    // Windows has no such mode bits to judge by, so no file is reported there.
    return {};
#else
    std::vector<std::pair<std::string, std::uint32_t>> modes;
    for (const char *name : {"t1.txt", "t2.txt", biotest::kDetailJournalName}) {
        // Through a link, as a reader of the file goes.
        struct stat status;
        // A file that is missing or not a regular one is left out without an error.
        if (::stat((folder / name).c_str(), &status) == 0 && S_ISREG(status.st_mode))
            modes.emplace_back(name, static_cast<std::uint32_t>(status.st_mode));
    }
    return openToEveryAccount(modes);
#endif
}

std::string folderRightsWarning(const std::filesystem::path &folder)
{
    return openFilesWarning(openClassFiles(folder));
}

} // namespace teacher
