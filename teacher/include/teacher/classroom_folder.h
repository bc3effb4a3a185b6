// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>

namespace teacher {

// The folder the computer's test works in: the one the test's setting file
// names (the line "folder=", read by the test's own setting reader), or
// `defaultFolder` when the file does not exist, is refused by that reader
// or names none. On Linux the setting file is the launcher's; on Windows a
// file of the same form beside the programs may name the folder.
std::filesystem::path classroomFolder(
    const std::filesystem::path &settingFile, const std::filesystem::path &defaultFolder);

// Why the test's setting file is refused, in the words the test's launcher
// uses when it refuses it (the test's own reader says it); empty when the
// file is usable or there is none.
std::string settingRefusal(const std::filesystem::path &settingFile);

} // namespace teacher
