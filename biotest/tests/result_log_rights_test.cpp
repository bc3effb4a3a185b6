// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Who may append to the result log, and who may make it: the log a copy of
// the program makes in a shared folder, and the rights of a program started
// set-group-id. The set-group-id cases need root, which lets a copy of this
// test program take another user and group as the installed test gets them.

#include "biotest/group_privilege.h"
#include "biotest/result_log.h"
#include "biotest/run_files.h"

#include "child_process.h"
#include "log_bytes.h"
#include "temp_folder.h"

#include "testing/param_name.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace biotest {
namespace {

namespace fs = std::filesystem;
using tests::ChildProcess;
using tests::logRecord;
using tests::readBytes;
using tests::writeBytes;
using Arguments = std::vector<std::string>;

// A group and a user that nothing on the machine uses.
constexpr gid_t kKitGroup = 54321;
constexpr uid_t kPupil = 54322;
constexpr gid_t kPupilGroup = 54323;

struct stat statOf(const fs::path &path)
{
    struct stat status
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

// --- a log made in a shared folder ---

struct SharedFolderCase
{
    const char *name;
    mode_t folderMode;
    bool groupMayAppend; // the new log gets the folder's group and its write right
};

class NewLogInAFolder : public ::testing::TestWithParam<SharedFolderCase>
{
};

TEST_P(NewLogInAFolder, GetsTheFolderGroupAndItsWriteRightWhereTheGroupMayWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give the folder a group";
    tests::TempFolder folder;
    ASSERT_EQ(::chown(folder.path().c_str(), 0, kKitGroup), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), GetParam().folderMode), 0);
    const mode_t umask = ::umask(077); // a pupil's strict umask
    const Status appended = ResultLog(folder / "t2.txt").append("A", "5", 100);
    ::umask(umask);
    ASSERT_TRUE(appended) << appended.message();

    const struct stat log = statOf(folder / "t2.txt");
    EXPECT_EQ(log.st_gid == kKitGroup, GetParam().groupMayAppend);
    EXPECT_EQ((log.st_mode & 0777), GetParam().groupMayAppend ? 0660u : 0600u);
}

INSTANTIATE_TEST_SUITE_P(Folders, NewLogInAFolder,
    ::testing::Values(SharedFolderCase{"GroupWritable", 0770, true},
        SharedFolderCase{"GroupWritableSetGroupId", 02770, true}, SharedFolderCase{"OwnersOnly", 0700, false},
        SharedFolderCase{"GroupMayOnlyRead", 0750, false}),
    kit::tests::ParamName());

// --- a program started set-group-id ---

// Takes the user kPupil with the effective and saved group kKitGroup, as
// exec of a set-group-id program of that group gives them; false on failure.
bool becomeSetGroupIdPupil()
{
    const gid_t groups[] = {kPupilGroup};
    return ::setgroups(1, groups) == 0 && ::setresgid(kPupilGroup, kKitGroup, kKitGroup) == 0
        && ::setresuid(kPupil, kPupil, kPupil) == 0;
}

// Takes the user and group of pupil `number`, with the effective and saved
// group kKitGroup; false on failure.
bool becomeSetGroupIdPupil(int number)
{
    const auto pupil = static_cast<uid_t>(kPupil + 100 + number);
    const gid_t groups[] = {kPupilGroup};
    return ::setgroups(1, groups) == 0 && ::setresgid(kPupilGroup, kKitGroup, kKitGroup) == 0
        && ::setresuid(pupil, pupil, pupil) == 0;
}

// finish-as-pupil FOLDER NUMBER: pupil NUMBER's test from its start-up to
// its record: both files opened with the group, the group dropped, the
// questions read, the record appended.
const tests::ChildRole finishAsPupil("finish-as-pupil", [](const Arguments &arguments) {
    const int number = std::stoi(arguments.at(1));
    if (!becomeSetGroupIdPupil(number) || ::chdir(arguments.at(0).c_str()) != 0)
        return 2;
    RunFiles files = RunFiles::open();
    if (!files.logOpened || !dropGroupPrivilege() || !files.questions.open())
        return 3;
    return files.log.append("Pupil " + std::to_string(number), "7", static_cast<std::uint8_t>(number)) ? 0
                                                                                                       : 4;
});

// open-as-set-group-id-pupil FOLDER RESULT: in FOLDER, opens both files as
// the installed test does, drops the group, then appends a record and tries
// what a pupil might; writes to RESULT what became of each step.
const tests::ChildRole openAsPupil("open-as-set-group-id-pupil", [](const Arguments &arguments) {
    if (!becomeSetGroupIdPupil() || ::chdir(arguments.at(0).c_str()) != 0)
        return 2;
    RunFiles files = RunFiles::open();
    std::string result = files.logOpened ? "opened" : files.logOpened.message();
    const bool dropped = dropGroupPrivilege();
    gid_t real = 0, effective = 0, saved = 0;
    ::getresgid(&real, &effective, &saved);
    result += dropped && effective == kPupilGroup && saved == kPupilGroup ? " dropped" : " kept";
    const Status questions = files.questions.open();
    result += questions ? " read" : " unread";
    if (files.logOpened) {
        const Status appended = files.log.append("Pupil", "7", 52);
        result += appended ? " appended" : " " + appended.message();
    }
    // After the drop, the pupil's own rights: neither file opens.
    result += ResultLog("t2.txt", std::chrono::milliseconds(0)).open() ? " reopened" : " closed";
    result += QuestionFile().open() ? " reread" : " closedQuestions";
    tests::writeBytes(arguments.at(1), result);
    return 0;
});

// open-through-links-as-pupil FOLDER RESULT: in FOLDER, the pupil's own,
// opens the files as the program's main() does and writes to RESULT what
// the questions' open() says.
const tests::ChildRole openThroughLinks("open-through-links-as-pupil", [](const Arguments &arguments) {
    if (!becomeSetGroupIdPupil() || ::chdir(arguments.at(0).c_str()) != 0)
        return 2;
    std::optional<RunFiles> files = openRunFilesWithTheGroup();
    if (!files)
        return 3;
    const Status questions = files->questions.open();
    tests::writeBytes(arguments.at(1), questions ? "read" : questions.message());
    return 0;
});

// append-after-go-as-pupil FOLDER RESULTS: opens the files as the installed
// test does and drops the group, makes RESULTS/ready, waits for RESULTS/go,
// then appends and writes to RESULTS/result what append() said.
const tests::ChildRole appendAfterGo("append-after-go-as-pupil", [](const Arguments &arguments) {
    if (!becomeSetGroupIdPupil() || ::chdir(arguments.at(0).c_str()) != 0)
        return 2;
    std::optional<RunFiles> files = openRunFilesWithTheGroup();
    if (!files || !files->logOpened)
        return 3;
    const fs::path results = fs::u8path(arguments.at(1));
    tests::writeBytes(results / "ready", "");
    for (int i = 0; i < 2000 && !fs::exists(results / "go"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const Status appended = files->log.append("Pupil", "7", 52);
    tests::writeBytes(results / "result", appended ? "appended" : appended.message());
    return 0;
});

class SetGroupIdRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root, to take the pupil's user and the kit's group";
        // The installed folder: root's and the kit group's, set-group-id.
        ASSERT_EQ(::chown(folder.path().c_str(), 0, kKitGroup), 0);
        ASSERT_EQ(::chmod(folder.path().c_str(), 02775), 0);
        writeBytes(folder / "t1.txt", questions());
        ASSERT_EQ(::chown((folder / "t1.txt").c_str(), 0, kKitGroup), 0);
        ASSERT_EQ(::chmod((folder / "t1.txt").c_str(), 0640), 0);
    }

    void makeLog(const std::string &bytes)
    {
        writeBytes(folder / "t2.txt", bytes);
        ASSERT_EQ(::chown((folder / "t2.txt").c_str(), 0, kKitGroup), 0);
        ASSERT_EQ(::chmod((folder / "t2.txt").c_str(), 0660), 0);
    }

    std::string runAsPupil()
    {
        // The pupil may not write in the kit's folder: the result goes elsewhere.
        EXPECT_EQ(::chmod(results.path().c_str(), 0777), 0);
        const fs::path result = results / "result";
        ChildProcess child("open-as-set-group-id-pupil", {folder.path().u8string(), result.u8string()});
        EXPECT_EQ(child.wait(), 0);
        return fs::exists(result) ? readBytes(result) : "";
    }

    static std::string questions()
    {
        std::string text;
        for (int q = 0; q < 27; ++q)
            text += "Q\r\na\r\nb\r\nc\r\nd\r\n0\r\n";
        return text;
    }

    tests::TempFolder folder;
    tests::TempFolder results;
};

TEST_F(SetGroupIdRun, AppendsWithTheFilesOpenedBeforeTheGroupWasDropped)
{
    const std::string earlier = logRecord("Earlier5", " 74 ");
    makeLog(earlier);

    EXPECT_EQ(runAsPupil(), "opened dropped read appended closed closedQuestions");
    EXPECT_EQ(readBytes(folder / "t2.txt"), earlier + logRecord("Pupil7", " 52 "));
    const struct stat log = statOf(folder / "t2.txt");
    EXPECT_EQ(log.st_uid, 0u) << "the log stays root's";
    EXPECT_EQ(log.st_mode & 07777, 0660u);
}

// A class finishing at once: every pupil's record arrives whole, one each.
TEST_F(SetGroupIdRun, ThirtyTwoPupilsFinishingAtOnceAppendWholeRecords)
{
    makeLog("");
    constexpr int kPupils = 32;
    std::vector<std::unique_ptr<ChildProcess>> pupils;
    for (int number = 1; number <= kPupils; ++number)
        pupils.push_back(std::make_unique<ChildProcess>(
            "finish-as-pupil", Arguments{folder.path().u8string(), std::to_string(number)}));
    int finished = 0;
    for (const auto &pupil : pupils)
        finished += pupil->wait() == 0 ? 1 : 0;
    EXPECT_EQ(finished, kPupils);

    std::string log = readBytes(folder / "t2.txt");
    for (int number = 1; number <= kPupils; ++number) {
        const std::string record =
            logRecord("Pupil " + std::to_string(number) + "7", " " + std::to_string(number) + " ");
        const auto at = log.find(record);
        ASSERT_NE(at, std::string::npos) << "pupil " << number << "'s record";
        log.erase(at, record.size());
    }
    EXPECT_EQ(log, "") << "bytes that are not one of the 32 records";
}

// A pupil who starts the program by hand in a folder of his own, with links
// there to the kit's files, gets nothing through the group.
TEST_F(SetGroupIdRun, GroupDoesNotReachThroughAFolderOfThePupilsOwn)
{
    makeLog("");
    tests::TempFolder own;
    ASSERT_EQ(::chown(own.path().c_str(), kPupil, kPupilGroup), 0);
    fs::create_symlink(folder / "t1.txt", own / "t1.txt");
    ASSERT_EQ(::chmod(results.path().c_str(), 0777), 0);

    ChildProcess child(
        "open-through-links-as-pupil", {own.path().u8string(), (results / "result").u8string()});
    ASSERT_EQ(child.wait(), 0);
    EXPECT_EQ(readBytes(results / "result"), "Файл вопросов «t1.txt» не удаётся открыть для чтения.");
}

// The teacher saves t2.txt in an editor while a pupil's test runs: the
// pupil may not open the new file, so his record is refused with words,
// not written into the old file that nobody will read.
TEST_F(SetGroupIdRun, LogSavedByTheTeacherDuringTheTestIsNotWrittenBehind)
{
    const std::string earlier = logRecord("Earlier5", " 74 ");
    makeLog(earlier);
    ASSERT_EQ(::chmod(results.path().c_str(), 0777), 0);
    ChildProcess child("append-after-go-as-pupil", {folder.path().u8string(), results.path().u8string()});
    for (int i = 0; i < 2000 && !fs::exists(results / "ready"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(fs::exists(results / "ready"));

    writeBytes(folder / "t2.new", earlier);
    ASSERT_EQ(::chown((folder / "t2.new").c_str(), 0, kKitGroup), 0);
    ASSERT_EQ(::chmod((folder / "t2.new").c_str(), 0660), 0);
    fs::rename(folder / "t2.new", folder / "t2.txt");
    writeBytes(results / "go", "");
    ASSERT_EQ(child.wait(), 0);

    EXPECT_EQ(readBytes(results / "result"),
        "Не удалось записать результат в файл «t2.txt»: пока шёл тест, файл заменили другим (например, "
        "сохранили в редакторе), а открыть новый файл нет права.");
    EXPECT_EQ(readBytes(folder / "t2.txt"), earlier);
}

TEST_F(SetGroupIdRun, MissingLogIsNotMadeWithTheGroupAlone)
{
    const std::string result = runAsPupil();
    EXPECT_EQ(
        result.rfind("Результат теста не удастся записать в файл «t2.txt»: такого файла нет, а создать его "
                     "в этой папке нет права. Поэтому тест не начинается. Учителю: создайте в папке "
                     "пустой файл t2.txt",
            0),
        0u)
        << result;
    EXPECT_NE(result.find(" dropped read "), std::string::npos) << result;
    EXPECT_FALSE(fs::exists(folder / "t2.txt")) << "a pupil would own the log he made";
}

} // namespace
} // namespace biotest

#endif
