// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// One line of the detail journal: its cells in their order, each escaped so
// that a spreadsheet reads back what was typed and never a formula.

#include "biotest/detail_journal.h"

#include "csv_cells.h"

#include "testing/param_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace biotest {
namespace {

// A record whose cells need no escaping, 27 questions unanswered.
DetailRecord plainRecord()
{
    DetailRecord record;
    record.finishedAt = "2027-01-03T23:45:10+03:00";
    record.computer = "kab12";
    record.account = "pupil07";
    record.studentAndClass = "Иванов Пётр7Б";
    record.percentage = 85;
    record.fingerprint = "0ece1bee2d394c20";
    return record;
}

// The separators between 27 empty answer cells; the line end follows the last one directly.
const std::string kNoAnswers(26, ';');

// --- a cell as it is written ---

struct CellCase : kit::tests::NamedCase
{
    std::string typed;
    std::string written;
};

// Two steps show in these cases. A first character of = + - @, tab or CR gets an apostrophe before
// it; then a cell with a semicolon, quote, CR or LF is put in quotes and its quotes doubled. The
// apostrophe therefore lands inside the quotes, as for "\r=1". Just the first character counts: "
// =1" stays as typed, and so does "'=1", which ends up written the same as "=1". Each of the bad
// bytes FF and C0, and the cut D0, becomes one U+FFFD.
const CellCase kCells[] = {
    {{"Plain"}, "Иванов Пётр7Б", "Иванов Пётр7Б"},
    {{"Empty"}, "", ""},
    {{"Semicolon"}, "Иванов;7Б", "\"Иванов;7Б\""},
    {{"Quotes"}, "Пётр \"Петя\" 7Б", "\"Пётр \"\"Петя\"\" 7Б\""},
    {{"OnlyAQuote"}, "\"", "\"\"\"\""},
    {{"CrLfInside"}, "Пётр\r\n7Б", "\"Пётр\r\n7Б\""},
    {{"LfInside"}, "Пётр\n7Б", "\"Пётр\n7Б\""},
    {{"CrInside"}, "Пётр\r7Б", "\"Пётр\r7Б\""},
    {{"LeadingEquals"}, "=1+1", "'=1+1"},
    {{"LeadingPlus"}, "+79001234567", "'+79001234567"},
    {{"LeadingMinus"}, "-Пётр7Б", "'-Пётр7Б"},
    {{"LeadingAt"}, "@SUM(A1:A9)", "'@SUM(A1:A9)"},
    {{"LeadingTab"}, "\t=1", "'\t=1"},
    {{"LeadingCrIsQuotedToo"}, "\r=1", "\"'\r=1\""},
    {{"FormulaWithASemicolon"}, "=HYPERLINK(\"http://x\";\"y\")",
        "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
    {{"FormulaSignsInside"}, "Пётр=7+Б-@", "Пётр=7+Б-@"},
    {{"LeadingBlankBeforeEquals"}, " =1", " =1"},
    {{"LeadingApostrophe"}, "'=1", "'=1"},
    {{"Cyrillic"}, "Семён Ёжиков 11А", "Семён Ёжиков 11А"},
    {{"NotUtf8"}, "Пётр\xFF\xC0 7Б", "Пётр\xEF\xBF\xBD\xEF\xBF\xBD 7Б"},
    {{"CutUtf8AtTheEnd"}, "Пётр\xD0", "Пётр\xEF\xBF\xBD"},
};

class DetailCell : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(DetailCell, IsWrittenAsASpreadsheetReadsItBack)
{
    // The same escaping holds for every text cell: tried in the first, a
    // middle and the last text cell.
    DetailRecord record = plainRecord();
    record.studentAndClass = GetParam().typed;
    EXPECT_EQ(detailLine(record),
        "2027-01-03T23:45:10+03:00;kab12;pupil07;" + GetParam().written + ";85;0ece1bee2d394c20;" + kNoAnswers
            + "\r\n");

    // Starts again from a plain record so that the student's cell is back to normal. The account
    // stays plain between the changed cells, which shows that escaping does not spill into a
    // neighbour.
    record = plainRecord();
    record.finishedAt = GetParam().typed;
    record.computer = GetParam().typed;
    record.fingerprint = GetParam().typed;
    EXPECT_EQ(detailLine(record),
        GetParam().written + ";" + GetParam().written + ";pupil07;Иванов Пётр7Б;85;" + GetParam().written
            + ";" + kNoAnswers + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cells, DetailCell, ::testing::ValuesIn(kCells), kit::tests::ParamName());

TEST(DetailLine, ReadsBackAsTheRecordsCellsWhateverIsTyped)
{
    DetailRecord record = plainRecord();
    record.computer = "=cmd|' /C calc'!A0";
    record.account = "a;b";
    record.studentAndClass = "Пётр \"Петя\"\r\n7Б;";
    const std::string line = detailLine(record);
    ASSERT_EQ(line.substr(line.size() - 2), "\r\n");
    // Cuts the last two bytes instead of looking for the first "\r\n", because the student's cell
    // holds a line end of its own inside its quotes.
    const auto cells = tests::csvCells(std::string_view(line).substr(0, line.size() - 2));
    ASSERT_TRUE(cells) << line;
    ASSERT_EQ(cells->size(), kDetailJournalColumns);
    // The apostrophe is part of the written value, so a CSV reader gets it back; the other two
    // cells come back exactly as typed.
    EXPECT_EQ((*cells)[1], "'=cmd|' /C calc'!A0");
    EXPECT_EQ((*cells)[2], "a;b");
    EXPECT_EQ((*cells)[3], "Пётр \"Петя\"\r\n7Б;");
}

// --- the answers ---

struct AnswerCase : kit::tests::NamedCase
{
    AnswerGiven answer;
    const char *written;
};

// Options 0 to 3 are the Cyrillic letters а, б, в, г. The Latin "a" looks the same but has other
// bytes and would fail. With no option chosen the cell is empty.
const AnswerCase kAnswers[] = {
    {{"NoneChosen"}, {std::nullopt, false}, ""},
    {{"ARight"}, {0, true}, "а+"},
    {{"AWrong"}, {0, false}, "а"},
    {{"BRight"}, {1, true}, "б+"},
    {{"BWrong"}, {1, false}, "б"},
    {{"VRight"}, {2, true}, "в+"},
    {{"VWrong"}, {2, false}, "в"},
    {{"GRight"}, {3, true}, "г+"},
    {{"GWrong"}, {3, false}, "г"},
};

class DetailAnswer : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(DetailAnswer, IsTheLetterChosenThenAPlusWhenRight)
{
    // The first, a middle and the last question, to catch an answer written one cell off at either
    // end.
    for (const std::size_t question : {1u, 14u, 27u}) {
        DetailRecord record = plainRecord();
        // The other questions get a visible answer, "в", so that a shifted or overwritten cell
        // shows up where an empty one might not.
        for (AnswerGiven &other : record.answers)
            other = AnswerGiven{2, false};
        record.answers[question - 1] = GetParam().answer;
        const std::string line = detailLine(record);
        const auto cells = tests::csvCells(std::string_view(line).substr(0, line.size() - 2));
        ASSERT_TRUE(cells) << line;
        ASSERT_EQ(cells->size(), kDetailJournalColumns);
        // Six cells numbered 0 to 5 come before the answers, so question 1 is cell 6 and question
        // 27 is cell 32.
        for (std::size_t q = 1; q <= kDetailJournalQuestions; ++q)
            EXPECT_EQ((*cells)[5 + q], q == question ? GetParam().written : "в") << "question " << q;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, DetailAnswer, ::testing::ValuesIn(kAnswers), kit::tests::ParamName());

TEST(DetailLine, HoldsEveryCellInItsPlace)
{
    DetailRecord record = plainRecord();
    record.percentage = 100;
    // The letter repeats after 4 questions and the plus after 3, so the pair repeats after 12, and
    // swapped neighbours show. For example i = 3 gives "г" and i = 4 gives "а+".
    for (std::size_t i = 0; i < record.answers.size(); ++i)
        record.answers[i] = AnswerGiven{static_cast<std::uint8_t>(i % 4), i % 3 != 0};
    // Leaves the last answer empty: its separator must still be written, so the line ends in "б+;"
    // and the line end.
    record.answers[26] = AnswerGiven{};
    EXPECT_EQ(detailLine(record),
        "2027-01-03T23:45:10+03:00;kab12;pupil07;Иванов Пётр7Б;100;0ece1bee2d394c20;"
        "а;б+;в+;г;а+;б+;в;г+;а+;б;в+;г+;а;б+;в+;г;а+;б+;в;г+;а+;б;в+;г+;а;б+;\r\n");
    // Zero is written as "0" and not left out as an empty cell.
    record.percentage = 0;
    EXPECT_THAT(detailLine(record), ::testing::HasSubstr("Иванов Пётр7Б;0;0ece"));
}

struct BadRecordCase : kit::tests::NamedCase
{
    DetailRecord record;
};

// Changes a valid record in one place, so that the exception can have no other cause. Lambdas
// without captures convert to the plain function pointer taken here.
DetailRecord with(void (*change)(DetailRecord &))
{
    DetailRecord record = plainRecord();
    change(record);
    return record;
}

// Each case is just past a limit: 101 after 100, option 4 after 3, and an answer marked right
// although none was chosen.
const BadRecordCase kBadRecords[] = {
    {{"PercentageAbove100"}, with([](DetailRecord &r) { r.percentage = 101; })},
    {{"OptionAbove3"}, with([](DetailRecord &r) { r.answers[5].chosen = 4; })},
    {{"RightWithNoOptionChosen"}, with([](DetailRecord &r) { r.answers[26].right = true; })},
};

class DetailBadRecord : public ::testing::TestWithParam<BadRecordCase>
{
};

TEST_P(DetailBadRecord, IsAProgrammingError)
{
    EXPECT_THROW((void)detailLine(GetParam().record), std::logic_error);
}

INSTANTIATE_TEST_SUITE_P(Records, DetailBadRecord, ::testing::ValuesIn(kBadRecords), kit::tests::ParamName());

} // namespace
} // namespace biotest
