// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/status.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace biotest {

// The folder the installed test works in, chosen once per computer by the
// teacher: the setting file holds a line "folder=/path/to/the/folder", and
// every pupil's test reads t1.txt and appends to t2.txt there.

// The folder named in the text of a setting file: the value of its last
// "folder=" line, with the blanks around the key and the value (and a pair
// of double quotes around the value) left out. Lines starting with "#" are
// comments; other keys are ignored. Empty when no line names a folder.
std::string folderSetting(std::string_view settingText);

// What a setting file says, read as the test reads it.
struct FolderSettingRead
{
    // Failure: the file is there but cannot be used; the Russian message
    // names the file and, where it applies, the line.
    Status status = Status::success();
    // The folder it names; empty when the file is missing, empty, or holds
    // only comments (the default folder then serves).
    std::filesystem::path folder;
};

// Reads a setting file like the question file: a regular file only (a
// folder, FIFO or device is refused without being read, a FIFO without
// blocking), of a bounded size. A line that holds control characters (a
// binary file), a line that is neither a comment nor "key=value", a
// "folder=" line with no folder, and a file of blanks alone are refused. A
// folder line that is not UTF-8 is read as Windows-1251.
FolderSettingRead readFolderSetting(const std::filesystem::path &settingFile);

// Makes the test's folder the current folder: the one the setting file
// names, or `defaultFolder` when the file does not exist or names none.
// Fails, with a Russian message naming the folder and the setting file,
// when readFolderSetting() refuses the file, when it names a folder by a
// path that is not absolute, or when the folder cannot be entered.
Status enterTestFolder(const std::filesystem::path &settingFile, const std::filesystem::path &defaultFolder);

} // namespace biotest
