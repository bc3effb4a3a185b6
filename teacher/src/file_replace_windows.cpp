// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_replace.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include <windows.h>

namespace teacher::detail {

namespace {

// Writes a new file through to the disk and then swaps it in for an old one, using the Win32 file
// calls. writeNewFile() comes first, and replaceWithBackup() then moves the finished file into
// place. Both return an empty text on success and otherwise the Russian text made here from the
// system's error code.
std::string reason(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
        return "нет права записи в папку";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "на диске нет места";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "файл открыт в другой программе";
    default:
        return "системная ошибка " + std::to_string(error);
    }
}

} // namespace

// The folder's security settings govern who reads the file.
std::string writeNewFile(const std::filesystem::path &written, std::string_view bytes, FileRights)
{
    const HANDLE file =
        CreateFileW(written.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return reason(GetLastError());
    bool ok = true;
    while (ok && !bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
        DWORD wrote = 0;
        ok = WriteFile(file, bytes.data(), chunk, &wrote, nullptr) != 0 && wrote > 0;
        bytes.remove_prefix(wrote);
    }
    ok = ok && FlushFileBuffers(file) != 0;
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!ok) {
        DeleteFileW(written.c_str());
        return reason(error);
    }
    return "";
}

std::optional<std::string> readRegularFile(const std::filesystem::path &path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::string replaceFile(const std::filesystem::path &written, const std::filesystem::path &target)
{
    // ReplaceFileW keeps the old file's security settings on the new one.
    if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
        if (ReplaceFileW(
                target.c_str(), written.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
            == 0)
            return reason(GetLastError());
        return "";
    }
    if (MoveFileExW(written.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        return reason(GetLastError());
    return "";
}

void removeLeftover(const std::filesystem::path &path)
{
    // A file that another save holds open is not removed.
    DeleteFileW(path.c_str());
}

// No lock: a scratch file is open without sharing while it is written, so
// removeLeftover cannot take it then; should another save take it between
// its writing and its rename, that save fails and says so, losing nothing.
FolderLock::FolderLock(const std::filesystem::path &)
    : m_held(true)
{
}

FolderLock::~FolderLock() = default;

} // namespace teacher::detail
