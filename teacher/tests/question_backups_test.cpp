// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The backups a save keeps (t1.bak and the last ten by date), the scratch
// files of a save cut short, the rights of what a save writes, and saves
// killed at random moments.

#include "teacher/question_file_writer.h"

#include "question_lines.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>

#ifndef _WIN32
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using biotest::tests::readBytes;
using biotest::tests::TempFolder;
using biotest::tests::writeBytes;

std::vector<std::string> namesIn(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
}

// The made-up questions with question 1 naming `version`.
teacher::QuestionSet version(int number)
{
    teacher::QuestionSet set;
    for (const biotest::QuestionRecord &record : biotest::tests::madeUpRecords(27)) {
        teacher::EditedQuestion question;
        question.prompt = record.prompt;
        question.options = record.options;
        question.rightLine = std::to_string(record.rightIndex);
        set.questions.push_back(question);
    }
    set.questions[0].prompt = "Версия " + std::to_string(number);
    return set;
}

std::string bytesOf(int number)
{
    return teacher::questionFileBytes(version(number)).bytes;
}

class QuestionBackupTest : public ::testing::Test
{
protected:
    TempFolder folder;
    fs::path questions = folder / "t1.txt";
    // A fixed moment, a minute apart for each save: names that never meet.
    std::time_t start = 1800000000;
};

// Twelve saves keep t1.bak as the file before the last one, and the ten
// files before the last ten saves by the time of each save, oldest first.
TEST_F(QuestionBackupTest, KeepsTheLastTenByDateAndTheLastAsTheBak)
{
    writeBytes(questions, bytesOf(0));
    for (int v = 1; v <= 12; ++v)
        ASSERT_TRUE(teacher::saveQuestions(version(v), questions, start + 60 * v));

    EXPECT_EQ(readBytes(questions), bytesOf(12));
    EXPECT_EQ(readBytes(folder / "t1.bak"), bytesOf(11));
    const std::vector<fs::path> dated = teacher::datedBackups(questions);
    ASSERT_EQ(dated.size(), teacher::kDatedBackups);
    for (std::size_t i = 0; i < dated.size(); ++i) {
        EXPECT_EQ(readBytes(dated[i]), bytesOf(static_cast<int>(i) + 2)) << dated[i];
        EXPECT_EQ(dated[i].filename().u8string().rfind("t1.", 0), 0u) << dated[i];
    }
    EXPECT_EQ(namesIn(folder.path()).size(), teacher::kDatedBackups + 2);
}

// Saving the same questions again does not push an older version out.
TEST_F(QuestionBackupTest, SavingTheSameFileAgainAddsNoDatedBackup)
{
    writeBytes(questions, bytesOf(0));
    ASSERT_TRUE(teacher::saveQuestions(version(1), questions, start));
    ASSERT_TRUE(teacher::saveQuestions(version(1), questions, start + 60));
    ASSERT_TRUE(teacher::saveQuestions(version(1), questions, start + 120));
    const std::vector<fs::path> dated = teacher::datedBackups(questions);
    ASSERT_EQ(dated.size(), 2u);
    EXPECT_EQ(readBytes(dated[0]), bytesOf(0));
    EXPECT_EQ(readBytes(dated[1]), bytesOf(1));
}

TEST_F(QuestionBackupTest, TheScratchFilesOfACutSaveGoAtTheNextSave)
{
    writeBytes(questions, bytesOf(0));
    writeBytes(folder / ".t1.txt.1234567.new", "half a file");
    writeBytes(folder / ".t1.txt.99.new", "");
    writeBytes(folder / "t1.bak.new", bytesOf(0));
    writeBytes(folder / ".t2.txt.5.new", "not ours");
    ASSERT_TRUE(teacher::saveQuestions(version(1), questions, start));
    std::vector<std::string> names = namesIn(folder.path());
    EXPECT_EQ(
        std::count_if(names.begin(), names.end(),
            [](const std::string &name) { return name.rfind(".t1.txt.", 0) == 0 || name == "t1.bak.new"; }),
        0)
        << testing::PrintToString(names);
    EXPECT_TRUE(fs::exists(folder / ".t2.txt.5.new"));
}

#ifndef _WIN32

mode_t modeOf(const fs::path &path)
{
    struct stat status
    {
    };
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

// Sets the umask for the life of the object.
class Umask
{
public:
    explicit Umask(mode_t mask)
        : m_old(::umask(mask))
    {
    }
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

class UmaskTest
    : public QuestionBackupTest
    , public ::testing::WithParamInterface<mode_t>
{
};

// A new t1.txt, where none was, and its backups are 0640 with the folder's
// group, whatever the umask: pupils never read the answers, the class's
// group (the test) does.
TEST_P(UmaskTest, ANewFileAndItsBackupsAre0640WithTheFoldersGroup)
{
    const Umask mask(GetParam());
    struct stat folderStatus
    {
    };
    ASSERT_EQ(::stat(folder.path().c_str(), &folderStatus), 0);
    ASSERT_TRUE(teacher::saveQuestions(version(1), questions, start));
    ASSERT_TRUE(teacher::saveQuestions(version(2), questions, start + 60));
    for (const fs::path &file : {questions, folder / "t1.bak", teacher::datedBackups(questions).at(0)}) {
        struct stat status
        {
        };
        ASSERT_EQ(::lstat(file.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode)) << file;
        EXPECT_EQ(status.st_mode & 07777, 0640u) << file;
        EXPECT_EQ(status.st_gid, folderStatus.st_gid) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, UmaskTest, ::testing::Values(mode_t{0}, mode_t{022}, mode_t{077}),
    [](const ::testing::TestParamInfo<mode_t> &info) {
        std::ostringstream name;
        name << "Umask0" << std::oct << info.param;
        return name.str();
    });

// A link planted in the file's place lends it nothing: not the mode of what
// it points at, which is neither read into a backup nor changed.
TEST_F(QuestionBackupTest, ALinkInThePlaceOfTheFileIsReplacedNotFollowed)
{
    TempFolder elsewhere;
    const fs::path target = elsewhere / "чужой.txt";
    writeBytes(target, "не вопросы");
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    fs::create_symlink(target, questions);

    ASSERT_TRUE(teacher::saveQuestions(version(1), questions, start));
    EXPECT_TRUE(S_ISREG(modeOf(questions)));
    EXPECT_EQ(modeOf(questions) & 07777, 0640u);
    EXPECT_EQ(readBytes(questions), bytesOf(1));
    EXPECT_EQ(readBytes(target), "не вопросы");
    EXPECT_EQ(modeOf(target) & 07777, 0666u);
    EXPECT_FALSE(fs::exists(folder / "t1.bak"));
}

// A child process saves two versions in turn and is killed at a random
// moment, 200 times. Each time t1.txt is one version whole, t1.bak (once
// there) is a file of its own holding an earlier version, and no scratch
// file is readable by others, though the child's umask lets everything
// through; the next save leaves no scratch file behind.
TEST_F(QuestionBackupTest, SavesKilledAtRandomMomentsLeaveTheFileWhole)
{
    const std::set<std::string> versions = {bytesOf(0), bytesOf(1), bytesOf(2)};
    writeBytes(questions, bytesOf(0));
    ASSERT_EQ(::chmod(questions.c_str(), 0640), 0);
    const teacher::QuestionSet one = version(1);
    const teacher::QuestionSet two = version(2);
    std::random_device seed;
    const unsigned seedValue = seed();
    std::mt19937 random(seedValue);
    std::uniform_int_distribution<int> microseconds(0, 3000);
    SCOPED_TRACE("seed " + std::to_string(seedValue));

    for (int kill = 0; kill < 200; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::umask(0);
            ::close(ready[0]);
            const char go = 1;
            (void)!::write(ready[1], &go, 1);
            for (std::time_t t = start;; t += 2) {
                (void)teacher::saveQuestions(one, questions, t);
                (void)teacher::saveQuestions(two, questions, t + 1);
            }
        }
        ::close(ready[1]);
        char go = 0;
        (void)!::read(ready[0], &go, 1); // the child is saving from here on
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        SCOPED_TRACE("kill " + std::to_string(kill));
        struct stat live
        {
        };
        ASSERT_EQ(::lstat(questions.c_str(), &live), 0);
        ASSERT_TRUE(S_ISREG(live.st_mode));
        ASSERT_EQ(live.st_nlink, 1u);
        ASSERT_EQ(versions.count(readBytes(questions)), 1u);
        struct stat backup
        {
        };
        if (::lstat((folder / "t1.bak").c_str(), &backup) == 0) {
            ASSERT_TRUE(S_ISREG(backup.st_mode));
            ASSERT_NE(backup.st_ino, live.st_ino);
            ASSERT_EQ(backup.st_nlink, 1u);
            ASSERT_EQ(versions.count(readBytes(folder / "t1.bak")), 1u);
        }
        for (const auto &entry : fs::directory_iterator(folder.path())) {
            struct stat file
            {
            };
            ASSERT_EQ(::lstat(entry.path().c_str(), &file), 0);
            ASSERT_EQ(file.st_mode & 0007, 0u) << entry.path();
        }
    }
    ASSERT_TRUE(teacher::saveQuestions(one, questions));
    EXPECT_EQ(readBytes(questions), bytesOf(1));
    for (const std::string &name : namesIn(folder.path()))
        EXPECT_EQ(name.size() > 4 && name.compare(name.size() - 4, 4, ".new") == 0, false) << name;
    EXPECT_LE(teacher::datedBackups(questions).size(), teacher::kDatedBackups);
}

#endif

} // namespace
