// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving the question file: the exact format, the test's own verdict, and
// the replacement in one step with the old file kept as t1.bak.

#include "teacher/question_file_writer.h"

#include "biotest/question_file.h"

#include "text/cp1251.h"

#include "question_lines.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using biotest::tests::readBytes;
using biotest::tests::TempFolder;
using biotest::tests::writeBytes;

// Checks loading and saving of the question file through real files in a temporary folder. A
// typical test writes the starting bytes, loads them into a set, edits the set and saves it, then
// looks at the bytes, the backups and the folder listing, or reads the result with the reader the
// test itself uses. The loading tests at the end give damaged or overlong input and check the
// verdict, the refused line and whether the set may still be edited.
std::vector<std::string> namesIn(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().u8string());
    // A directory iterator gives its entries in no fixed order, so they are sorted to be compared
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
}

class QuestionSaveTest : public ::testing::Test
{
protected:
    TempFolder folder;
    // Built from folder, which must stay declared above it, since members are initialized in the
    // order of declaration.
    std::filesystem::path questions = folder / "t1.txt";
};

TEST_F(QuestionSaveTest, TheSampleRoundTripsByteForByte)
{
    const std::string sample = readBytes(BIOTEST_SAMPLE_FILE);
    writeBytes(questions, sample);
    const teacher::LoadedQuestions loaded = teacher::loadQuestions(questions);
    ASSERT_TRUE(loaded.verdict) << loaded.verdict.message();
    ASSERT_TRUE(loaded.editable);
    EXPECT_EQ(loaded.set.questions.size(), 27u);
    // The bytes are compared before any save, so a difference in the format shows apart from one
    // made by writing the file.
    EXPECT_EQ(teacher::questionFileBytes(loaded.set).bytes, sample);

    const biotest::Status saved = teacher::saveQuestions(loaded.set, questions);
    ASSERT_TRUE(saved) << saved.message();
    EXPECT_EQ(readBytes(questions), sample);
    EXPECT_EQ(readBytes(folder / "t1.bak"), sample);
    // A save also leaves a dated copy beside t1.bak, one after this first save, even though the
    // content did not change.
    const std::vector<std::filesystem::path> dated = teacher::datedBackups(questions);
    ASSERT_EQ(dated.size(), 1u);
    EXPECT_EQ(readBytes(dated[0]), sample);
    // The full listing also shows that no temporary file stays behind. The expected names must be
    // in sorted order, with the dated one first.
    EXPECT_EQ(namesIn(folder.path()),
        (std::vector<std::string>{dated[0].filename().u8string(), "t1.bak", "t1.txt"}));
}

TEST_F(QuestionSaveTest, AnEditIsSavedAsWindows1251AndTheOldFileKept)
{
    const std::string before =
        biotest::tests::joined(biotest::tests::linesOf(biotest::tests::madeUpRecords(27)));
    writeBytes(questions, before);
    teacher::LoadedQuestions loaded = teacher::loadQuestions(questions);
    loaded.set.questions[0].prompt = "Сколько камер в сердце лягушки?";
    loaded.set.questions[0].setRightOption(2);
    ASSERT_TRUE(teacher::saveQuestions(loaded.set, questions));

    const std::string after = readBytes(questions);
    // One byte a letter, so six bytes hold the first six letters; in UTF-8 they would take twelve.
    EXPECT_EQ(after.substr(0, 6), "\xD1\xEA\xEE\xEB\xFC\xEA"); // «Сколько» in Windows-1251
    EXPECT_EQ(readBytes(folder / "t1.bak"), before);
    // Read with the test's own reader rather than the editor's loader, so the two must agree on
    // the saved form.
    biotest::QuestionFile test(questions);
    ASSERT_TRUE(test.open());
    const biotest::QuestionRecord first = test.readRecord();
    EXPECT_EQ(first.prompt, "Сколько камер в сердце лягушки?");
    EXPECT_EQ(first.rightIndex, 2);
}

TEST_F(QuestionSaveTest, TextWindows1251CannotHoldIsSavedAsUtf8WithAByteOrderMark)
{
    writeBytes(questions, biotest::tests::joined(biotest::tests::linesOf(biotest::tests::madeUpRecords(27))));
    teacher::LoadedQuestions loaded = teacher::loadQuestions(questions);
    // Neither π nor ≈ exists in Windows-1251, so this one option changes the encoding of the whole
    // file.
    loaded.set.questions[3].options[1] = "б) π ≈ 3,14";
    ASSERT_TRUE(teacher::saveQuestions(loaded.set, questions));
    EXPECT_EQ(readBytes(questions).substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(teacher::loadQuestions(questions).set.questions[3].options[1], "б) π ≈ 3,14");
}

// What the test would refuse is not saved, with the test's own message
// naming the real file, and nothing else in the folder changes.
TEST_F(QuestionSaveTest, ABrokenSetIsRefusedAndTheOldFileLeftAlone)
{
    const std::string before =
        biotest::tests::joined(biotest::tests::linesOf(biotest::tests::madeUpRecords(27)));
    writeBytes(questions, before);
    teacher::LoadedQuestions loaded = teacher::loadQuestions(questions);
    // One past the highest option, 3. Questions take six lines each, so the right-option line of
    // question 5 is 4 * 6 + 6 = 30, the line the message must name.
    loaded.set.questions[4].rightLine = "4";
    const biotest::Status refused = teacher::saveQuestions(loaded.set, questions);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.message().find("вопрос 5, строка 30: номер правильного ответа должен быть от 0 до 3"),
        std::string::npos)
        << refused.message();
    EXPECT_NE(refused.message().find("«" + questions.u8string() + "»"), std::string::npos)
        << refused.message();

    // The right option is made valid again, so that the second refusal comes from the missing
    // question alone: 26 are left of the 27 needed.
    loaded.set.questions[4].rightLine = "1";
    loaded.set.questions.pop_back();
    EXPECT_FALSE(teacher::saveQuestions(loaded.set, questions));

    EXPECT_EQ(readBytes(questions), before);
    // After two refusals there is neither a backup nor a temporary file, so the refusal must come
    // before either is left in the folder.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"t1.txt"});
}

#ifndef _WIN32
// The new file takes the old one's place by a rename, never by writing into
// it, and keeps its mode: pupils may not read the answers.
TEST_F(QuestionSaveTest, TheNewFileReplacesTheOldInOneStepKeepingItsMode)
{
    writeBytes(questions, readBytes(BIOTEST_SAMPLE_FILE));
    // Read and write for the owner, read for the group, nothing for others.
    ASSERT_EQ(::chmod(questions.c_str(), 0640), 0);
    // The word struct is needed here, as stat is also the name of the function called below.
    struct stat old
    {
    };
    ASSERT_EQ(::stat(questions.c_str(), &old), 0);

    ASSERT_TRUE(teacher::saveQuestions(teacher::loadQuestions(questions).set, questions));
    struct stat saved
    {
    };
    struct stat backup
    {
    };
    ASSERT_EQ(::stat(questions.c_str(), &saved), 0);
    ASSERT_EQ(::stat((folder / "t1.bak").c_str(), &backup), 0);
    // A rename puts another file, with its own inode, under the name; writing into the old file
    // would keep the inode number.
    EXPECT_NE(saved.st_ino, old.st_ino);
    // The backup is a copy, a file of its own: never a link to the live file.
    EXPECT_NE(backup.st_ino, saved.st_ino);
    EXPECT_EQ(backup.st_nlink, 1u);
    EXPECT_EQ(readBytes(folder / "t1.bak"), readBytes(BIOTEST_SAMPLE_FILE));
    // The mask takes off the file type bits and leaves the permissions with the set-id and sticky
    // bits.
    EXPECT_EQ(saved.st_mode & 07777, 0640u);
    EXPECT_EQ(backup.st_mode & 07777, 0640u);
    // Mode 0640 lets the group read, so the group must carry over too or other people would gain
    // that right.
    EXPECT_EQ(saved.st_gid, old.st_gid);
}
#endif

TEST(QuestionLoad, ARefusalIsShownAtItsLineAndTheFileStaysEditable)
{
    TempFolder folder;
    const auto questions = folder / "t1.txt";
    writeBytes(questions, biotest::tests::joined(biotest::tests::linesOf(biotest::tests::madeUpRecords(26))));
    const teacher::LoadedQuestions loaded = teacher::loadQuestions(questions);
    EXPECT_FALSE(loaded.verdict);
    EXPECT_NE(loaded.verdict.message().find("строка 157: здесь файл кончается"), std::string::npos)
        << loaded.verdict.message();
    EXPECT_EQ(loaded.refusedLine, 157u);
    // The verdict and the right to edit are separate: a set the test refuses can still be opened
    // and mended.
    EXPECT_TRUE(loaded.editable);
    EXPECT_EQ(loaded.set.questions.size(), 26u);
}

TEST(QuestionLoad, AFileThatIsNotTextIsNotOpenedForEditing)
{
    TempFolder folder;
    const auto questions = folder / "t1.txt";
    // The length is given because the string would otherwise end at the first zero byte. In UTF-8
    // the word takes 12 bytes, the line end 2 and the zeros 3, which makes 17.
    writeBytes(questions, std::string("Вопрос\r\n\0\0\0\r\n", 17));
    const teacher::LoadedQuestions loaded = teacher::loadQuestions(questions);
    EXPECT_FALSE(loaded.verdict);
    EXPECT_EQ(loaded.refusedLine, 2u);
    EXPECT_FALSE(loaded.editable);
}

TEST(QuestionLoad, LinesAfterTheLastQuestionAreKept)
{
    TempFolder folder;
    const auto questions = folder / "t1.txt";
    auto lines = biotest::tests::linesOf(biotest::tests::madeUpRecords(27));
    lines.push_back("лишняя строка");
    writeBytes(questions, biotest::tests::joined(lines));
    const teacher::LoadedQuestions loaded = teacher::loadQuestions(questions);
    EXPECT_TRUE(loaded.verdict);
    EXPECT_EQ(loaded.set.leftoverLines, std::vector<std::string>{"лишняя строка"});
    // Written back as Windows-1251, the form the editor saves in.
    EXPECT_TRUE(teacher::questionFileBytes(loaded.set).bytes
        == kit::text::utf8ToCp1251(biotest::tests::joined(lines)));
}

} // namespace
