// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's account in the installed test folder: the folder root's
// and set-group-id for the kit's group, t1.txt and t2.txt root's, readable
// by that group alone. Saving the questions and reading the journal run in a
// child process that has taken another user, in the kit's group or not; it
// needs root to do so.

#include "teacher/journal.h"
#include "teacher/question_file_writer.h"

#include "log_bytes.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#ifndef _WIN32

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using biotest::tests::readBytes;
using biotest::tests::TempFolder;
using biotest::tests::writeBytes;

// A group and users that nothing on the machine uses.
constexpr gid_t kKitGroup = 54331;
constexpr uid_t kTeacher = 54332;
constexpr gid_t kTeacherGroup = 54333;

struct stat statOf(const fs::path &path)
{
    struct stat status
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

// Runs `action` in a child process of the teacher's user, a member of the
// kit's group or not: 0 when it succeeded, 1 when it did not, other on a fault.
template<class Action>
int asTeacher(bool inKitGroup, Action action)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {kKitGroup};
        if (::setgroups(inKitGroup ? 1 : 0, groups) != 0 || ::setgid(kTeacherGroup) != 0
            || ::setuid(kTeacher) != 0)
            ::_exit(2);
        ::umask(077); // a strict umask must not narrow or widen what a file had
        ::_exit(action() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

int saveAsTeacher(const teacher::QuestionSet &set, const fs::path &path, bool inKitGroup)
{
    return asTeacher(inKitGroup, [&] { return bool(teacher::saveQuestions(set, path)); });
}

class TeacherAccountTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root, to take the teacher's user and the kit's group";
        ASSERT_EQ(::chown(folder.path().c_str(), 0, kKitGroup), 0);
        ASSERT_EQ(::chmod(folder.path().c_str(), 02775), 0);
        writeBytes(questions, before);
        ASSERT_EQ(::chown(questions.c_str(), 0, kKitGroup), 0);
        ASSERT_EQ(::chmod(questions.c_str(), 0640), 0);
        set = teacher::loadQuestions(questions).set;
        set.questions[0].prompt = "Сколько камер в сердце лягушки?";
    }

    TempFolder folder;
    fs::path questions = folder / "t1.txt";
    std::string before = readBytes(BIOTEST_SAMPLE_FILE);
    teacher::QuestionSet set;
};

// The new file and the backup keep the group and the mode that keep the
// answers from the pupils; the teacher cannot link the root's file, so the
// backup is a copy.
TEST_F(TeacherAccountTest, ATeacherInTheKitsGroupSavesKeepingModeAndGroup)
{
    ASSERT_EQ(saveAsTeacher(set, questions, true), 0);
    const struct stat saved = statOf(questions);
    EXPECT_EQ(saved.st_gid, kKitGroup);
    EXPECT_EQ(saved.st_mode & 07777, 0640u);
    const struct stat backup = statOf(folder / "t1.bak");
    EXPECT_EQ(backup.st_gid, kKitGroup);
    EXPECT_EQ(backup.st_mode & 07777, 0640u);
    EXPECT_EQ(readBytes(folder / "t1.bak"), before);
    EXPECT_NE(readBytes(questions), before);
}

TEST_F(TeacherAccountTest, AnAccountOutsideTheGroupIsRefusedAndNothingChanges)
{
    EXPECT_EQ(saveAsTeacher(set, questions, false), 1);
    EXPECT_EQ(readBytes(questions), before);
    EXPECT_FALSE(fs::exists(folder / "t1.bak"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// The journal reads t2.txt as a member of the group; outside it, it says
// what the teacher's account lacks.
TEST_F(TeacherAccountTest, TheJournalReadsTheLogInTheGroupAndNamesTheGroupOutsideIt)
{
    const fs::path log = folder / "t2.txt";
    writeBytes(log, biotest::tests::logRecord("A7\xC1", " 85 "));
    ASSERT_EQ(::chown(log.c_str(), 0, kKitGroup), 0);
    ASSERT_EQ(::chmod(log.c_str(), 0660), 0);
    const auto readsOneRecord = [&log] {
        teacher::Journal journal(log);
        return journal.refresh().kind == teacher::JournalChange::Kind::ReadWhole
            && journal.contents().records().size() == 1;
    };
    EXPECT_EQ(asTeacher(true, readsOneRecord), 0);
    const auto namesTheGroup = [&log] {
        const teacher::JournalChange change = teacher::Journal(log).refresh();
        return change.kind == teacher::JournalChange::Kind::Failed
            && change.message.find("в группе frogkit") != std::string::npos;
    };
    EXPECT_EQ(asTeacher(false, namesTheGroup), 0);
}

} // namespace

#endif
