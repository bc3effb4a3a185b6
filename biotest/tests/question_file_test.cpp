// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/question_file.h"

#include "question_file_testing.h"
#include "question_lines.h"
#include "temp_folder.h"
#include "testing/param_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace biotest {
namespace {

using ::testing::HasSubstr;
using tests::joined;
using tests::linesOf;
using tests::madeUpRecords;

constexpr std::size_t kRecordCount = QuestionFile::kRecordsPerRun;

// Each test gets a folder of its own in which t1.txt doesn't exist until fileWith() writes it, so
// the tests for a missing file or a folder in its place can use path() directly.
class QuestionFileTest : public ::testing::Test
{
protected:
    // A question file with these bytes, not yet opened.
    QuestionFile fileWith(const std::string &bytes)
    {
        // Written in full before the object is made; a second call in the same test would replace
        // the file under the first object.
        tests::writeBytes(path(), bytes);
        return QuestionFile(path());
    }

    // Needs an opened file and reads exactly one run's records. Nothing may be read after it,
    // since a further readRecord() throws.
    std::vector<QuestionRecord> readAll(QuestionFile &file)
    {
        std::vector<QuestionRecord> records;
        for (std::size_t i = 0; i < kRecordCount; ++i)
            records.push_back(file.readRecord());
        return records;
    }

    std::filesystem::path path() const { return folder / "t1.txt"; }
    // The start that all messages about a malformed file share, up to the question and line. The
    // message for a missing file goes on differently and is spelled out in its test.
    std::string place() const { return "Файл вопросов «" + path().u8string() + "», "; }

    tests::TempFolder folder;
};

TEST_F(QuestionFileTest, HandsOutTheRecordsInFileOrder)
{
    const auto records = madeUpRecords(kRecordCount);
    QuestionFile file = fileWith(joined(linesOf(records)));
    // The second open() runs only if the first one failed, to get the message for the report.
    ASSERT_TRUE(file.open()) << file.open().message();
    EXPECT_EQ(readAll(file), records);
}

TEST_F(QuestionFileTest, KeepsBlanksAndEmptyLinesAsRead)
{
    auto records = madeUpRecords(kRecordCount);
    records[0].prompt = "  Что это? \t";
    records[0].options[1] = "";
    records[1].prompt = "";
    auto lines = linesOf(records);
    lines[5] = ""; // an empty right-option line reads as 0
    records[0].rightIndex = 0;
    QuestionFile file = fileWith(joined(lines));
    ASSERT_TRUE(file.open());
    EXPECT_EQ(readAll(file), records);
}

TEST_F(QuestionFileTest, LastLineWithoutCrLfIsRead)
{
    auto records = madeUpRecords(kRecordCount);
    // A right option other than 0 is needed here: an empty line reads as 0, so with 0 a lost last
    // line could not be told from one that was read.
    records.back().rightIndex = 2;
    QuestionFile file = fileWith(joined(linesOf(records), "\r\n", false));
    ASSERT_TRUE(file.open());
    EXPECT_EQ(readAll(file).back(), records.back());
}

TEST_F(QuestionFileTest, LoneCrAndLoneLfEndLinesToo)
{
    const auto records = madeUpRecords(kRecordCount);
    const auto lines = linesOf(records);
    std::string bytes;
    // The ends take turns: CR after the first line, LF after the second, CR LF after the third. No
    // line may be empty here, or a CR and the LF of the empty line after it would stand together
    // and count as one end.
    for (std::size_t i = 0; i < lines.size(); ++i)
        bytes += lines[i] + (i % 3 == 0 ? "\r" : i % 3 == 1 ? "\n" : "\r\n");
    QuestionFile file = fileWith(bytes);
    ASSERT_TRUE(file.open());
    EXPECT_EQ(readAll(file), records);
}

TEST_F(QuestionFileTest, RecordsAfterThe27thAreNeverLookedAt)
{
    const auto records = madeUpRecords(kRecordCount);
    // A broken 28th record: a right option out of range, then the file ends.
    const std::string bytes =
        joined(linesOf(records)) + "Лишний вопрос\r\nа)\r\nб)\r\nв)\r\nг)\r\n9\r\nобрыв";
    QuestionFile file = fileWith(bytes);
    ASSERT_TRUE(file.open()) << file.open().message();
    EXPECT_EQ(readAll(file), records);
    // The file has more bytes after the 27th record, but for the reader the run is over.
    EXPECT_THROW(file.readRecord(), std::logic_error);
}

TEST_F(QuestionFileTest, ReadingOutsideAnOpenFileIsAProgrammingError)
{
    QuestionFile file = fileWith(joined(linesOf(madeUpRecords(kRecordCount))));
    EXPECT_THROW(file.readRecord(), std::logic_error);
    ASSERT_TRUE(file.open());
    // Only one of 27 records is taken, so the throw after close() comes from closing and not from
    // running out of records.
    file.readRecord();
    file.close();
    EXPECT_FALSE(QuestionFile::Testing::isOpen(file));
    EXPECT_THROW(file.readRecord(), std::logic_error);
}

TEST_F(QuestionFileTest, CloseLetsTheFileBeReplacedAtOnce)
{
    // The records are in memory after open(), so the file itself is free.
    QuestionFile file = fileWith(joined(linesOf(madeUpRecords(kRecordCount))));
    ASSERT_TRUE(file.open());
    // This overload throws if the file can't be removed, so where the system won't delete a file
    // that is held open, a handle kept after open() would fail the test.
    std::filesystem::remove(path());
    EXPECT_EQ(file.readRecord(), madeUpRecords(1).front());
}

TEST_F(QuestionFileTest, MissingFileIsRefused)
{
    // Nothing was written at this path, so the folder is there but the file isn't.
    QuestionFile file(path());
    const Status status = file.open();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.message(), "Файл вопросов «" + path().u8string() + "» не найден.");
    EXPECT_FALSE(QuestionFile::Testing::isOpen(file));
    EXPECT_THROW(file.readRecord(), std::logic_error);
}

TEST_F(QuestionFileTest, FolderInPlaceOfTheFileIsRefused)
{
    std::filesystem::create_directory(path());
    QuestionFile file(path());
    const Status status = file.open();
    ASSERT_FALSE(status);
    // Only the path and the reason are checked, not the whole sentence.
    EXPECT_THAT(status.message(), HasSubstr("«" + path().u8string() + "»"));
    EXPECT_THAT(status.message(), HasSubstr("это папка"));
}

// --- refusals of a malformed file, each naming the question and the line ---

struct RefusalCase
{
    const char *name;
    std::size_t linesKept; // lines of the made-up file kept, from the start
    std::size_t badIndexLine; // 0, or the 1-based line whose text is replaced
    // Not used when badIndexLine is 0.
    const char *badIndexText;
    std::string expectedPlaceAndText; // what follows "Файл вопросов «...», "
};

class QuestionFileRefusal
    : public QuestionFileTest
    , public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(QuestionFileRefusal, NamesQuestionAndLine)
{
    const RefusalCase &c = GetParam();
    auto lines = linesOf(madeUpRecords(kRecordCount));
    // The file is cut first and the line replaced after that, so badIndexLine must not be greater
    // than linesKept.
    lines.resize(c.linesKept);
    if (c.badIndexLine != 0)
        lines[c.badIndexLine - 1] = c.badIndexText;
    QuestionFile file = fileWith(joined(lines));

    const Status status = file.open();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.message(), place() + c.expectedPlaceAndText);
    // A refusal must not leave the object half open with the records read so far.
    EXPECT_FALSE(QuestionFile::Testing::isOpen(file));
}

const std::string kEndsEarly = ": здесь файл кончается, а для теста нужно 27 вопросов по 6 строк.";

// The number is rounded before its range is checked, so 3.5 becomes 4 and is refused. "1 2 3 4" is
// refused too, so its blanks don't end the number at an acceptable 1. The message quotes the line
// as it stands in the file, with the blank before -1, and a long line is cut and closed with an
// ellipsis.
INSTANTIATE_TEST_SUITE_P(Files, QuestionFileRefusal,
    ::testing::Values(RefusalCase{"EmptyFile", 0, 0, "", "вопрос 1, строка 1" + kEndsEarly},
        RefusalCase{"EndsInsideRecord5", 29, 0, "", "вопрос 5, строка 30" + kEndsEarly},
        RefusalCase{"EndsAfterRecord26", 156, 0, "", "вопрос 27, строка 157" + kEndsEarly},
        RefusalCase{"LacksTheLastLine", 161, 0, "", "вопрос 27, строка 162" + kEndsEarly},
        RefusalCase{"IndexSeven", 162, 30, "7",
            "вопрос 5, строка 30: номер правильного ответа должен быть от 0 до 3, "
            "а в файле записано «7»."},
        RefusalCase{"IndexThreeAndAHalfRoundsToFour", 162, 6, "3.5",
            "вопрос 1, строка 6: номер правильного ответа должен быть от 0 до 3, "
            "а в файле записано «3.5»."},
        RefusalCase{"IndexNegative", 162, 162, " -1",
            "вопрос 27, строка 162: номер правильного ответа должен быть от 0 до 3, "
            "а в файле записано « -1»."},
        RefusalCase{"IndexTooLargeForAByte", 162, 12, "1 2 3 4",
            "вопрос 2, строка 12: номер правильного ответа должен быть от 0 до 3, "
            "а в файле записано «1 2 3 4»."},
        RefusalCase{"LongIndexQuotedByItsStart", 162, 18,
            "9xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
            "вопрос 3, строка 18: номер правильного ответа должен быть от 0 до 3, "
            "а в файле записано «9xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…»."}),
    kit::tests::ParamName());

// --- the right-option line ---

struct IndexLineCase
{
    const char *name;
    const char *text;
    std::uint8_t rightIndex;
};

class QuestionFileIndexLine
    : public QuestionFileTest
    , public ::testing::WithParamInterface<IndexLineCase>
{
};

TEST_P(QuestionFileIndexLine, GivesTheRightOption)
{
    auto lines = linesOf(madeUpRecords(kRecordCount));
    lines[5] = GetParam().text;
    QuestionFile file = fileWith(joined(lines));
    ASSERT_TRUE(file.open()) << file.open().message();
    EXPECT_EQ(file.readRecord().rightIndex, GetParam().rightIndex);
}

// A number is read from the start of the line, blanks aside, and what follows it is ignored, as in
// "1)"; with no number there the result is 0. Halves go to the even neighbour: 1.5 and 2.5 both
// give 2, and so does 25E-1, which is 2.5. -0.4 rounds to 0 and is accepted, unlike -1.
INSTANTIATE_TEST_SUITE_P(Texts, QuestionFileIndexLine,
    ::testing::Values(IndexLineCase{"Zero", "0", 0}, IndexLineCase{"Empty", "", 0},
        IndexLineCase{"LetterFirst", "в", 0}, IndexLineCase{"ThreeBetweenBlanks", " 3 ", 3},
        IndexLineCase{"OneAndParenthesis", "1)", 1}, IndexLineCase{"TwoAndAHalfRoundsToTwo", "2.5", 2},
        IndexLineCase{"OneAndAHalfRoundsToTwo", "1.5", 2},
        IndexLineCase{"SmallNegativeRoundsToZero", "-0.4", 0}, IndexLineCase{"Exponent", "25E-1", 2},
        IndexLineCase{"Tab", "\t1", 1}),
    kit::tests::ParamName());

// --- a line left out or added: the lines slip out of step ---

struct SlipCase
{
    const char *name;
    // A plain function pointer, so the lambdas in the table can't capture anything; all they work
    // on is the list of lines.
    void (*edit)(std::vector<std::string> &lines);
    std::string refusal; // what follows "Файл вопросов «...», "; empty: the file opens
};

class QuestionFileSlip
    : public QuestionFileTest
    , public ::testing::WithParamInterface<SlipCase>
{
};

// A right-option line with text in it is accepted as 0 but remembered. Only if the file is then
// refused for another reason does the message add the first such line, as the likelier place of
// the mistake.
TEST_P(QuestionFileSlip, PointsAtTheFirstRightOptionLineThatIsNoNumber)
{
    auto lines = linesOf(madeUpRecords(kRecordCount));
    GetParam().edit(lines);
    QuestionFile file = fileWith(joined(lines));

    const Status status = file.open();
    if (GetParam().refusal.empty()) {
        EXPECT_TRUE(status) << status.message();
    } else {
        ASSERT_FALSE(status);
        EXPECT_EQ(status.message(), place() + GetParam().refusal);
    }
}

// Added only after the sentence about a right-option line that is not a number, as it explains
// that finding.
const std::string kSlipHint = " Возможно, выше неё пропущена строка или вставлена лишняя.";

INSTANTIATE_TEST_SUITE_P(Files, QuestionFileSlip,
    ::testing::Values(
        SlipCase{"LineLeftOutOfQuestion3",
            [](std::vector<std::string> &lines) { lines.erase(lines.begin() + 14); },
            "вопрос 27, строка 162" + kEndsEarly
                + " Строка 18, где должен стоять номер правильного ответа на вопрос 3, — не число: "
                  "«Вопрос 4: что делает лягушка?»."
                + kSlipHint},
        SlipCase{"LetterForAnswerThenIndexOutOfRange",
            [](std::vector<std::string> &lines) {
                lines[5] = "в";
                lines[29] = "7";
            },
            "вопрос 5, строка 30: номер правильного ответа должен быть от 0 до 3, а в файле записано «7». "
            "Строка 6, где должен стоять номер правильного ответа на вопрос 1, — не число: «в»."
                + kSlipHint},
        SlipCase{"EmptyIndexLineIsNoSlip",
            [](std::vector<std::string> &lines) {
                // An empty right-option line also reads as 0 but isn't remembered as a slip, so
                // the missing last line is reported without the hint.
                lines[5] = "";
                lines.pop_back();
            },
            "вопрос 27, строка 162" + kEndsEarly},
        // Every right-option line then reads as 0, as a line beginning with a
        // letter does: the file is used as it stands.
        SlipCase{"LineAddedIsAccepted",
            [](std::vector<std::string> &lines) { lines.insert(lines.begin() + 8, "лишняя строка"); }, ""}),
    kit::tests::ParamName());

} // namespace
} // namespace biotest
