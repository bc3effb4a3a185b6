// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/classroom_folder.h"

#include "biotest/test_folder.h"

#include <fstream>
#include <sstream>

namespace teacher {

std::filesystem::path classroomFolder(
    const std::filesystem::path &settingFile, const std::filesystem::path &defaultFolder)
{
    std::ifstream in(settingFile, std::ios::binary);
    if (!in)
        return defaultFolder;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string named = biotest::folderSetting(text.str());
    return named.empty() ? defaultFolder : std::filesystem::u8path(named);
}

} // namespace teacher
