// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/result_log.h"

#include "log_bytes.h"
#include "temp_folder.h"
#include "testing/param_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace biotest {
namespace {

using ::testing::HasSubstr;
using tests::logRecord;
using tests::readBytes;
using tests::writeBytes;

// Checks ResultLog by comparing the raw bytes it leaves in a file, or the messages it returns. The
// fixture supplies a fresh folder and one path in it, and the parameterized suites below derive
// from it. The tests call append() alone first, where the log has to be created or extended on the
// spot, and then open(), which makes an absent log empty or refuses a place that cannot take a
// record. The last append() tests change the file between the two calls.
class ResultLogTest : public ::testing::Test
{
protected:
    // Only builds the name: nothing lies there until the test or the log puts it there.
    std::filesystem::path path() const { return folder / "t2.txt"; }

    // GoogleTest makes a new fixture object for each test, so the folder starts empty and goes
    // away even when an ASSERT ends the test early.
    tests::TempFolder folder;
};

struct RecordCase
{
    const char *name;
    std::string studentName; // UTF-8
    std::string className; // UTF-8
    std::uint8_t percentage;
    std::string bytes; // the whole record in Windows-1251
};

class ResultLogRecord
    : public ResultLogTest
    , public ::testing::WithParamInterface<RecordCase>
{
};

TEST_P(ResultLogRecord, CreatesTheLogWithExactlyOneRecord)
{
    const RecordCase &c = GetParam();
    ResultLog log(path());
    const Status status = log.append(c.studentName, c.className, c.percentage);
    // An ASSERT, so that a failed append shows its own message before readBytes() can throw for a
    // file that was never made.
    ASSERT_TRUE(status) << status.message();
    EXPECT_EQ(readBytes(path()), c.bytes);
}

// Name and class stand side by side with no separator: "A" and "5" give "A5". CR and LF become one
// blank each, so "Ann\r\nLee" keeps two. A question mark replaces a character, not a byte: the
// three bytes E2 80 83 are one character and give one mark. The first literal is split before the
// 7 because a hex escape takes in every hex digit that follows it.
INSTANTIATE_TEST_SUITE_P(Records, ResultLogRecord,
    ::testing::Values(RecordCase{"NameThenClass", "Иванов Пётр", "7Б", 85,
                          logRecord("\xC8\xE2\xE0\xED\xEE\xE2 \xCF\xB8\xF2\xF0"
                                    "7\xC1",
                              " 85 ")},
        RecordCase{"Hundred", "A", "5", 100, logRecord("A5", " 100 ")},
        RecordCase{"Zero", "A", "5", 0, logRecord("A5", " 0 ")},
        RecordCase{"EmptyEntries", "", "", 48, logRecord("", " 48 ")},
        RecordCase{"LineBreaksBecomeBlanks", "Ann\r\nLee", "7\n\rA", 70, logRecord("Ann  Lee7  A", " 70 ")},
        RecordCase{
            "UnrepresentableBecomesQuestionMark", "Zoë", "8\xE2\x80\x83", 93, logRecord("Zo?8?", " 93 ")}),
    kit::tests::ParamName());

TEST_F(ResultLogTest, KeepsEarlierContentsAndAddsAfterThem)
{
    // The split keeps the 8 and the A out of the hex escape before them. The text is not in the
    // form of a record, which must not matter to append().
    const std::string earlier = "\xCF\xE5\xF2\xF0\xEE\xE2"
                                "8A\r\nwhatever was there";
    writeBytes(path(), earlier);
    ResultLog log(path());
    // Both records go through one object. The line end that completes the old text is added before
    // the first record only; the second follows directly.
    ASSERT_TRUE(log.append("B", "6", 52));
    ASSERT_TRUE(log.append("C", "7", 67));
    // The earlier last line has no line end: the first record starts a new line.
    EXPECT_EQ(readBytes(path()), earlier + "\r\n" + logRecord("B6", " 52 ") + logRecord("C7", " 67 "));
}

TEST_F(ResultLogTest, FolderInPlaceOfTheLogIsReportedAndLeftAlone)
{
    std::filesystem::create_directory(path());
    // append() runs without open(), so it has to detect the folder by itself.
    const Status status = ResultLog(path()).append("A", "5", 100);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.message(),
        "Не удалось записать результат в файл «" + path().u8string()
            + "»: под этим именем лежит папка, а не файл.");
    EXPECT_TRUE(std::filesystem::is_directory(path()));
    // The folder must not have gained a file either.
    EXPECT_TRUE(std::filesystem::is_empty(path()));
}

TEST_F(ResultLogTest, MissingFolderIsReportedAndNotCreated)
{
    // Names a folder without making it, so that the log's parent is absent.
    const auto missing = folder / "no-such-folder";
    const auto logPath = missing / "t2.txt";
    const Status status = ResultLog(logPath).append("A", "5", 100);
    ASSERT_FALSE(status);
    EXPECT_THAT(status.message(), HasSubstr("«" + logPath.u8string() + "»"));
    EXPECT_THAT(status.message(), HasSubstr("папки, в которой он должен лежать, нет"));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// --- the log opened at the start, before the test ---

TEST_F(ResultLogTest, OpenedAtTheStartAMissingLogIsMadeEmptyAndTakesTheRecordLater)
{
    ResultLog log(path());
    ASSERT_TRUE(log.open());
    // readBytes() throws when the file is absent, so this comparison also shows that open() made
    // it.
    EXPECT_EQ(readBytes(path()), "") << "made at once, before any record";
    ASSERT_TRUE(log.append("B", "6", 52));
    // An empty log gets no line end before its first record, unlike one whose last line is
    // unfinished.
    EXPECT_EQ(readBytes(path()), logRecord("B6", " 52 "));
}

// While the test runs, the log is saved by an editor (a new file renamed
// over it) or moved away: the record goes to the file under the name, where
// the teacher looks, not to the one opened at the start.
struct ReplacementCase
{
    const char *name;
    bool newFileInPlace; // else the log was moved away and nothing is in its place
};

class ResultLogReplaced
    : public ResultLogTest
    , public ::testing::WithParamInterface<ReplacementCase>
{
};

TEST_P(ResultLogReplaced, RecordGoesToTheFileUnderTheName)
{
    const std::string earlier = logRecord("A5", " 100 ");
    writeBytes(path(), earlier);
    ResultLog log(path());
    ASSERT_TRUE(log.open());

    // A file keeps its identity when renamed: a handle held since open() would follow it to t2.old
    // and put the record there.
    std::filesystem::rename(path(), folder / "t2.old");
    if (GetParam().newFileInPlace) {
        // Holds the same bytes as the old log, so only the place of the new record tells the two
        // files apart.
        writeBytes(folder / "t2.new", earlier);
        std::filesystem::rename(folder / "t2.new", path());
    }
    ASSERT_TRUE(log.append("B", "6", 52));

    // With nothing in its place the log is created again and holds the new record alone.
    EXPECT_EQ(readBytes(path()), (GetParam().newFileInPlace ? earlier : "") + logRecord("B6", " 52 "));
    EXPECT_EQ(readBytes(folder / "t2.old"), earlier);
}

INSTANTIATE_TEST_SUITE_P(Saves, ResultLogReplaced,
    ::testing::Values(ReplacementCase{"SavedByAnEditor", true}, ReplacementCase{"MovedAway", false}),
    kit::tests::ParamName());

struct OpeningCase
{
    const char *name;
    // A plain function pointer, so the lambdas given for it cannot capture; they get the folder as
    // an argument.
    void (*make)(const std::filesystem::path &folder);
    std::string log; // within the folder
    // Without the closing full stop, which the test adds.
    std::string reasonAndFix;
};

class ResultLogOpening
    : public ResultLogTest
    , public ::testing::WithParamInterface<OpeningCase>
{
};

TEST_P(ResultLogOpening, RefusesWhatCannotTakeARecordWithTheTeachersFix)
{
    GetParam().make(folder.path());
    const std::filesystem::path log = folder / GetParam().log;
    const Status status = ResultLog(log).open();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.message(),
        "Результат теста не удастся записать в файл «" + log.u8string() + "»: " + GetParam().reasonAndFix
            + ".");
}

// A function rather than a list inside the macro call, since a preprocessor condition is not
// allowed among macro arguments. The lambdas run later, in the test that owns the folder.
std::vector<OpeningCase> openingCases()
{
    std::vector<OpeningCase> cases{
        {"MissingFolder", [](const std::filesystem::path &) {}, "класс/t2.txt",
            "папки, в которой он должен лежать, нет. Поэтому тест не начинается. Учителю: проверьте, что "
            "папка теста есть и подключена, и строку folder= в файле настройки"},
        {"Folder",
            [](const std::filesystem::path &folder) { std::filesystem::create_directory(folder / "t2.txt"); },
            "t2.txt",
            "под этим именем лежит папка, а не файл. Поэтому тест не начинается. Учителю: уберите это из "
            "папки и положите на его место обычный пустой файл t2.txt"},
    };
#ifndef _WIN32
    // The target is never made. A check that follows links would report that nothing exists here,
    // so the link itself has to be noticed.
    cases.push_back({"LinkToNowhere",
        [](const std::filesystem::path &folder) {
            std::filesystem::create_symlink(folder / "elsewhere.txt", folder / "t2.txt");
        },
        "t2.txt",
        "под этим именем лежит ссылка на другой файл, а результаты записываются только в обычный файл; "
        "удалите ссылку, и файл будет создан заново. Поэтому тест не начинается. Учителю: удалите ссылку и "
        "положите на её место обычный пустой файл t2.txt"});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Places, ResultLogOpening, ::testing::ValuesIn(openingCases()), kit::tests::ParamName());

} // namespace
} // namespace biotest
