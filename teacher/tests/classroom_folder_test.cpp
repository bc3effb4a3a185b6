// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/classroom_folder.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using biotest::tests::TempFolder;
using biotest::tests::writeBytes;

// Checks which folder classroomFolder answers with: the one named in the setting file, or the
// fallback when that file is missing or unusable. The fixture only composes the two paths, and
// each test decides what stands under the setting's name.
class ClassroomFolder : public ::testing::Test
{
protected:
    // Declared first because both paths below are built from it.
    TempFolder folder;
    const std::filesystem::path setting = folder.path() / "test.conf";
    const std::filesystem::path fallback = folder.path() / "default";
};

TEST_F(ClassroomFolder, IsTheFolderTheSettingNames)
{
    // A comment line before the setting is skipped.
    writeBytes(setting, "# класс биологии\nfolder=/mnt/klass/biologia\n");
    EXPECT_EQ(teacher::classroomFolder(setting, fallback), std::filesystem::path("/mnt/klass/biologia"));
}

TEST_F(ClassroomFolder, IsTheDefaultWithoutAUsableSetting)
{
    EXPECT_EQ(teacher::classroomFolder(setting, fallback), fallback);
    // The explicit length of 10 (7 for "folder=" and 3 control bytes) keeps the NUL from ending
    // the string.
    writeBytes(setting, std::string("folder=\0\x01\x02", 10));
    EXPECT_EQ(teacher::classroomFolder(setting, fallback), fallback);
    std::filesystem::remove(setting);
    std::filesystem::create_directory(setting);
    EXPECT_EQ(teacher::classroomFolder(setting, fallback), fallback);
}

#ifndef _WIN32
// A FIFO under the setting's name would block a plain read for ever.
TEST_F(ClassroomFolder, PassesOverAFifoWithoutWaiting)
{
    ASSERT_EQ(mkfifo(setting.c_str(), 0600), 0);
    EXPECT_EQ(teacher::classroomFolder(setting, fallback), fallback);
}
#endif

} // namespace
