// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/classroom_folder.h"

#include "biotest/test_folder.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using biotest::tests::TempFolder;
using biotest::tests::writeBytes;

// Checks how the teacher's program finds the test folder from a setting file, and what it says
// when that file is refused. Each test starts with no file at `setting` and puts there what it
// needs. `folder` is declared first because both paths are built from it.
class ClassroomFolder : public ::testing::Test
{
protected:
    TempFolder folder;
    const std::filesystem::path setting = folder.path() / "test.conf";
    const std::filesystem::path fallback = folder.path() / "default";
};

TEST_F(ClassroomFolder, IsTheFolderTheSettingNames)
{
    writeBytes(setting, "# класс биологии\nfolder=/mnt/klass/biologia\n");
    EXPECT_EQ(teacher::classroomFolder(setting, fallback), std::filesystem::path("/mnt/klass/biologia"));
}

// Goes through three states in turn: no file, a file with control bytes in the path, and a
// directory under the file's name.
TEST_F(ClassroomFolder, IsTheDefaultWithoutAUsableSetting)
{
    EXPECT_EQ(teacher::classroomFolder(setting, fallback), fallback);
    // The length is given because a plain literal would end at the zero byte: 7 characters of
    // «folder=» and 3 control bytes make 10.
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

// The refusal the teacher reads is the test's own, word for word; a usable
// or missing setting is no refusal.
TEST_F(ClassroomFolder, SaysTheSettingsRefusalAsTheTestDoes)
{
    EXPECT_EQ(teacher::settingRefusal(setting), "") << "no setting file";
    writeBytes(setting, "folder=/mnt/klass\r");
    EXPECT_EQ(teacher::settingRefusal(setting), "");
    // Refused in turn: control bytes, a line without the key, an empty value, and blanks alone.
    for (const std::string &refused : {std::string("folder=\0\x01\x02", 10),
             std::string("папка /mnt/klass\n"), std::string("folder=\n"), std::string("  \n\t\n")}) {
        writeBytes(setting, refused);
        const std::string said = teacher::settingRefusal(setting);
        // Checked before the comparison, since two empty messages would be equal too and prove
        // nothing.
        EXPECT_NE(said, "") << refused;
        EXPECT_EQ(said, biotest::enterTestFolder(setting, fallback).message()) << refused;
    }
    std::filesystem::remove(setting);
    std::filesystem::create_directory(setting);
    EXPECT_EQ(teacher::settingRefusal(setting), biotest::enterTestFolder(setting, fallback).message());
    EXPECT_NE(teacher::settingRefusal(setting), "");
}

} // namespace
