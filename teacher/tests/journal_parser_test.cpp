// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/journal_parser.h"

#include "biotest/result_record.h"

#include "log_bytes.h"
#include "testing/param_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The parser's findings in one line of text: "r<number>@<line> <name>|<class>|<percentage>|<grade>"
// per record and "d<first>-<last> <kind> <excerpt…>" per run of damaged lines,
// in file order, then the unfinished end ("u…" as a record or a damage).
std::string described(const teacher::JournalParser &parser)
{
    // Turns a kind into the word used in the expected strings. The switch has no default, so a
    // compiler that warns about unhandled enumerators points here when a kind is added; the return
    // after it only serves a value outside those listed.
    const auto kind = [](teacher::DamageKind k) {
        switch (k) {
        case teacher::DamageKind::NotRecord:
            return "NotRecord";
        case teacher::DamageKind::NotText:
            return "NotText";
        case teacher::DamageKind::Unfinished:
            return "Unfinished";
        }
        return "";
    };
    // The number counts records and the figure after "@" is the line the record starts on, so a
    // wrong count and a wrong position show up as different failures.
    const auto record = [](const teacher::JournalRecord &r) {
        return std::to_string(r.number) + "@" + std::to_string(r.firstLine) + " " + r.nameAndClass + "|"
            + r.schoolClass + "|" + std::to_string(r.percentage) + "|" + std::string(r.grade);
    };
    // Each excerpt line stands in angle brackets so that its blanks count in the comparison: " 101
    // " comes out as "< 101 >".
    const auto damage = [&kind](const teacher::DamagedLines &d) {
        std::string text =
            std::to_string(d.firstLine) + "-" + std::to_string(d.lastLine) + " " + kind(d.kind);
        for (const std::string &line : d.excerpt)
            text += " <" + line + ">";
        return text;
    };
    // Records and damaged runs merged by their first line.
    std::string text;
    // r and d are the next record and the next damaged run not yet written out. Both lists have to
    // be in file order already, as the merge only compares their heads.
    std::size_t r = 0;
    std::size_t d = 0;
    const auto &records = parser.records();
    const auto &damaged = parser.damaged();
    while (r < records.size() || d < damaged.size()) {
        if (d == damaged.size() || (r < records.size() && records[r].firstLine < damaged[d].firstLine))
            text += "r" + record(records[r++]) + "; ";
        else
            text += "d" + damage(damaged[d++]) + "; ";
    }
    // The unfinished end is kept out of records() and damaged(), so it is written last under its
    // own "u" prefix. A percentage line that only lacks its line end gives "ur"; a name and
    // caption with no percentage give "ud".
    if (const auto last = parser.unfinishedRecord())
        text += "ur" + record(*last) + "; ";
    if (const auto end = parser.unfinished())
        text += "ud" + damage(*end) + "; ";
    return text;
}

// Hands over all the bytes in one call and signals no end of input, so a last line without a line
// end stays unfinished.
std::string parsed(std::string_view bytes)
{
    teacher::JournalParser parser;
    parser.take(bytes);
    return described(parser);
}

const std::string &kPercent = biotest::tests::kPercentageCaption1251;

// The percentage is text, blanks included, so that a case can also write what is no valid number,
// such as " 8x " or " 101 ".
std::string record(const std::string &nameCp1251, const std::string &percentage)
{
    return biotest::tests::logRecord(nameCp1251, percentage);
}

struct JournalCase
{
    const char *name;
    std::string bytes;
    std::string expected;
};

class JournalParserTest : public ::testing::TestWithParam<JournalCase>
{
};

TEST_P(JournalParserTest, FindsRecordsAndDamage)
{
    EXPECT_EQ(parsed(GetParam().bytes), GetParam().expected);
}

// Every way of handing the same bytes over gives the same result: the
// journal reads appended pieces that may end anywhere, in a CR LF as well.
TEST_P(JournalParserTest, PiecesOfAnySizeGiveTheSame)
{
    const std::string &bytes = GetParam().bytes;
    // Size 1 already splits at every byte, between CR and LF and inside a UTF-8 letter; the larger
    // sizes vary where the cuts fall. The last piece may be shorter, as substr stops at the end.
    for (std::size_t piece = 1; piece <= 7; ++piece) {
        teacher::JournalParser parser;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            parser.take(std::string_view(bytes).substr(at, piece));
        EXPECT_EQ(described(parser), GetParam().expected) << "pieces of " << piece;
    }
}

// Windows-1251 bytes. The literal is split before the 7 because a hex escape takes in every hex
// digit after it: "\xF07" would be read as one escape. Both names must stay above kCases, which
// copies them during its own initialization.
const std::string kIvanov = "\xC8\xE2\xE0\xED\xEE\xE2 \xCF\xB8\xF2\xF0"
                            "7\xC1"; // Иванов Пётр7Б
const std::string kPetrova = "\xCF\xE5\xF2\xF0\xEE\xE2\xE0 \xC0\xED\xED\xE0 10 \xC0"; // Петрова Анна 10 А

const JournalCase kCases[] = {
    {"Empty", "", ""},
    {"TwoRecords", record(kIvanov, " 85 ") + record(kPetrova, " 100 "),
        "r1@1 Иванов Пётр7Б|7Б|85|Хорошо; r2@4 Петрова Анна 10 А|10А|100|Отлично ; "},
    {"GradeBandEdges",
        record("a", " 49 ") + record("b", " 50 ") + record("c", " 89 ") + record("d", " 90 ")
            + record("e", " 0 "),
        "r1@1 a||49|Неудовлетворительно; r2@4 b||50|Удовлетворительно; r3@7 c||89|Хорошо; "
        "r4@10 d||90|Отлично ; r5@13 e||0|Неудовлетворительно; "},
    {"EmptyNameLine", record("", " 74 "), "r1@1 ||74|Хорошо; "},
    {"LatinNameWithCyrillicClass", record("Ivanov 7\xC1", " 93 "), "r1@1 Ivanov 7Б|7Б|93|Отлично ; "},
    {"Utf8NameLine", std::string("Сидоров Илья5а\r\n") + kPercent + "\r\n 52 \r\n",
        "r1@1 Сидоров Илья5а|5А|52|Удовлетворительно; "},
    {"LoneLineEnds", kIvanov + "\n" + kPercent + "\n 85 \n" + kPetrova + "\r" + kPercent + "\r 93 \r",
        "r1@1 Иванов Пётр7Б|7Б|85|Хорошо; r2@4 Петрова Анна 10 А|10А|93|Отлично ; "},
    {"HalfRecordBetween",
        record(kIvanov, " 85 ") + kPetrova + "\r\n" + kPercent + "\r\n" + record("x", " 30 "),
        "r1@1 Иванов Пётр7Б|7Б|85|Хорошо; d4-5 NotRecord <Петрова Анна 10 А> <Процент верных ответов>; "
        "r2@6 x||30|Неудовлетворительно; "},
    {"ForeignLineBefore", "note\r\n" + record("x", " 30 "),
        "d1-1 NotRecord <note>; r1@2 x||30|Неудовлетворительно; "},
    {"PercentageOver100", record("x", " 101 "),
        "d1-2 NotRecord <x> <Процент верных ответов>; ud3-3 Unfinished < 101 >; "},
    {"PercentageOver100ThenRecord", record("x", " 101 ") + record("y", " 7 "),
        "d1-3 NotRecord <x> <Процент верных ответов> < 101 >; r1@4 y||7|Неудовлетворительно; "},
    {"NotANumber", record("x", " 8x ") + record("y", " 7 "),
        "d1-3 NotRecord <x> <Процент верных ответов> < 8x >; r1@4 y||7|Неудовлетворительно; "},
    {"NulInTheNameLine", record(std::string("x\0y", 3), " 50 ") + record("y", " 7 "),
        "d1-3 NotText <x\xEF\xBF\xBDy> <Процент верных ответов> < 50 >; r1@4 y||7|Неудовлетворительно; "},
    {"LastLineWithoutLineEnd", record("x", " 50 ") + "y\r\n" + kPercent + "\r\n 60 ",
        "r1@1 x||50|Удовлетворительно; ur2@4 y||60|Удовлетворительно; "},
    {"RecordBeingWritten", record("x", " 50 ") + "y\r\n" + kPercent,
        "r1@1 x||50|Удовлетворительно; ud4-5 Unfinished <y> <Процент верных ответов>; "},
    {"DamagedExcerptIsCut", std::string(60, 'z') + "\r\n" + record("v", "5"),
        "d1-1 NotRecord <" + std::string(40, 'z') + "…>; r1@2 v||5|Неудовлетворительно; "},
};

// gtest needs the names from the generator to be unique within the suite and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, JournalParserTest, ::testing::ValuesIn(kCases), kit::tests::ParamName());

// A line without an end, however long, costs no more than kMaxLineBytes.
TEST(JournalParserMemory, KeepsOnlyTheStartOfAnEndlessLine)
{
    teacher::JournalParser parser;
    const std::string piece(1 << 20, 'z');
    for (int i = 0; i < 50; ++i)
        parser.take(piece);
    parser.take("\r\n");
    parser.take(record("x", " 50 "));
    // ASSERT rather than EXPECT, since the next check indexes the list and would read past the end
    // of an empty one.
    ASSERT_EQ(parser.records().size(), 1u);
    EXPECT_EQ(parser.records()[0].firstLine, 2u);
    ASSERT_EQ(parser.damaged().size(), 1u);
    EXPECT_EQ(parser.damaged()[0].excerpt.at(0), std::string(40, 'z') + "…");
}

// What the test writes, the journal reads back: the one record format seen
// from both sides, with the name and class as the pupil typed them.
struct RoundTripCase
{
    const char *name;
    std::string pupil;
    std::string schoolClass;
    std::uint8_t percentage;
    std::string nameLine; // as the journal shows it
};

class JournalReadsTheTestsRecords : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(JournalReadsTheTestsRecords, AsTheTestWroteThem)
{
    const RoundTripCase &c = GetParam();
    teacher::JournalParser parser;
    parser.take(biotest::resultRecordBytes(c.pupil, c.schoolClass, c.percentage));
    parser.take(biotest::resultRecordBytes("Орлов Сергей", "10 А", 100));
    ASSERT_EQ(parser.records().size(), 2u);
    EXPECT_TRUE(parser.damaged().empty());
    // A written record ends with its own line end, so nothing may be left waiting.
    EXPECT_FALSE(parser.unfinished());
    EXPECT_EQ(parser.records()[0].nameAndClass, c.nameLine);
    EXPECT_EQ(parser.records()[0].percentage, c.percentage);
    EXPECT_EQ(parser.records()[1].firstLine, 4u);
    EXPECT_EQ(parser.records()[1].nameAndClass, "Орлов Сергей10 А");
    EXPECT_EQ(parser.records()[1].percentage, 100);
}

// Name and class are joined with nothing between them. In LineBreaksTyped each CR or LF becomes
// one blank, so "Ann\r\nLee" has two; kept as they are, they would split the name line. Empty
// entries still make a record, with an empty name line.
INSTANTIATE_TEST_SUITE_P(Records, JournalReadsTheTestsRecords,
    ::testing::Values(RoundTripCase{"Cyrillic", "Иванов Пётр", "7Б", 85, "Иванов Пётр7Б"},
        RoundTripCase{"Zero", "A", "5", 0, "A5"}, RoundTripCase{"EmptyEntries", "", "", 48, ""},
        RoundTripCase{"LineBreaksTyped", "Ann\r\nLee", "7\nA", 70, "Ann  Lee7 A"}),
    kit::tests::ParamName());

} // namespace
