// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/classroom_folder.h"

#include "biotest/test_folder.h"

namespace teacher {

std::filesystem::path classroomFolder(
    const std::filesystem::path &settingFile, const std::filesystem::path &defaultFolder)
{
    // Read as the test's launcher reads it: a FIFO, a device or a huge file
    // under the setting's name cannot hold up the journal.
    const biotest::FolderSettingRead setting = biotest::readFolderSetting(settingFile);
    if (!setting.status || setting.folder.empty())
        return defaultFolder;
    return setting.folder;
}

std::string settingRefusal(const std::filesystem::path &settingFile)
{
    return biotest::readFolderSetting(settingFile).status.message();
}

} // namespace teacher
