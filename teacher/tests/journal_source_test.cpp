// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The two journals read together: the detail lines paired with the records
// as both grow, a record whose line is not written yet, and long files read
// a piece at a time.

#include "teacher/detail_file.h"
#include "teacher/detail_pairing.h"
#include "teacher/detail_reader.h"
#include "teacher/journal_source.h"
#include "teacher/school_class.h"

#include "biotest/detail_journal.h"

#include "log_bytes.h"
#include "temp_folder.h"
#include "testing/param_name.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using biotest::tests::TempFolder;

struct Attempt
{
    std::string name;
    std::uint8_t percentage;
};

teacher::JournalRecord logged(const Attempt &run)
{
    teacher::JournalRecord record;
    record.nameAndClass = run.name;
    record.schoolClass = teacher::schoolClassOf(run.name);
    record.percentage = run.percentage;
    return record;
}

constexpr int kNone = -1;

struct PairingCase : kit::tests::NamedCase
{
    std::vector<Attempt> records;
    std::vector<Attempt> details;
    std::vector<int> expected; // the line of each record, or kNone
};

const PairingCase kPairingCases[] = {
    {{"EveryRecordItsLine"}, {{"Иванов Пётр7Б", 85}, {"Орлов Сергей", 48}},
        {{"Иванов Пётр7Б", 85}, {"Орлов Сергей", 48}}, {0, 1}},
    {{"OlderRecordsFromBeforeTheJournalHaveNone"}, {{"Старый Иван", 52}, {"Иванов Пётр7Б", 85}},
        {{"Иванов Пётр7Б", 85}}, {kNone, 0}},
    // The newest record's line is being written: the retake of the same
    // pupil with the same percentage does not take the line of the one before.
    {{"TheNewestRecordWaitsForItsLine"}, {{"Орлов Сергей", 48}, {"Иванов Пётр7Б", 85}, {"Иванов Пётр7Б", 85}},
        {{"Орлов Сергей", 48}, {"Иванов Пётр7Б", 85}}, {0, 1, kNone}},
    // A record damaged in t2.txt leaves its line without a record.
    {{"ALineWhoseRecordIsDamaged"}, {{"Иванов Пётр7Б", 85}, {"Петрова Анна7Б", 100}},
        {{"Иванов Пётр7Б", 85}, {"Сидоров Илья5А", 48}, {"Петрова Анна7Б", 100}}, {0, 2}},
    // A computer with an older test writes records and no lines.
    {{"RecordsWithoutLinesBetween"}, {{"Иванов Пётр7Б", 85}, {"Старый Иван", 52}, {"Орлов Сергей", 48}},
        {{"Иванов Пётр7Б", 85}, {"Орлов Сергей", 48}}, {0, kNone, 1}},
    // The log was emptied in September; the journal goes on from last year.
    {{"AnEmptiedLogAndLastYearsLines"}, {{"Орлов Сергей", 48}},
        {{"Прошлый Год", 90}, {"Ещё Один", 30}, {"Орлов Сергей", 48}}, {2}},
    {{"FoldedNamesMatchAndAQuestionMarkAnyLetter"}, {{"Семён Орлов-Петров 7б", 70}, {"Ng?yen An 7Б", 70}},
        {{"семен орлов петров 7Б", 70}, {"Nguyễn An 7Б", 70}}, {0, 1}},
    {{"AJournalOfAnotherLogPairsNothing"}, {{"Иванов Пётр7Б", 85}}, {{"Кто-то Другой", 85}}, {kNone}},
};

class PairingTest : public ::testing::TestWithParam<PairingCase>
{
protected:
    std::vector<int> pairedAtOnce() const
    {
        std::vector<teacher::JournalRecord> records;
        for (const Attempt &run : GetParam().records)
            records.push_back(logged(run));
        teacher::DetailPairing pairing;
        pairing.update(records, GetParam().details.size(), [this](std::size_t line) { return key(line); });
        return lines(pairing, records.size());
    }

    teacher::PairingKey key(std::size_t line) const
    {
        return teacher::pairingKeyOf(GetParam().details[line].name, GetParam().details[line].percentage);
    }

    static std::vector<int> lines(const teacher::DetailPairing &pairing, std::size_t records)
    {
        std::vector<int> paired;
        for (std::size_t record = 0; record < records; ++record)
            paired.push_back(pairing.detailOf(record) ? static_cast<int>(*pairing.detailOf(record)) : kNone);
        return paired;
    }
};

TEST_P(PairingTest, PairsAtOnce)
{
    EXPECT_EQ(pairedAtOnce(), GetParam().expected);
}

// The log and the journal growing as the test writes them (a record, then
// its line; the journal read first at each look) end paired as when read
// at once, and a record once paired keeps its line.
TEST_P(PairingTest, PairsTheSameGrowingAndNeverTakesALineBack)
{
    const PairingCase &c = GetParam();
    std::vector<teacher::JournalRecord> records;
    teacher::DetailPairing pairing;
    std::size_t details = 0;
    std::vector<int> before;
    const auto look = [&] {
        pairing.update(records, details, [this](std::size_t line) { return key(line); });
        const std::vector<int> now = lines(pairing, records.size());
        for (std::size_t r = 0; r < before.size(); ++r) {
            if (before[r] != kNone) {
                EXPECT_EQ(now[r], before[r]) << "record " << r;
            }
        }
        before = now;
    };
    // In file order the line of record k comes after it; the lines of
    // records no longer in the log came before them all.
    const std::size_t orphansFirst = c.details.size() > c.records.size() && c.expected.front() > 0
        ? static_cast<std::size_t>(c.expected.front())
        : 0;
    details = orphansFirst;
    look();
    for (std::size_t r = 0; r < c.records.size(); ++r) {
        records.push_back(logged(c.records[r]));
        look();
        const std::size_t linesUpTo =
            c.expected[r] != kNone ? static_cast<std::size_t>(c.expected[r]) + 1 : details;
        while (details < linesUpTo) {
            ++details;
            look();
        }
    }
    details = c.details.size();
    look();
    EXPECT_EQ(before, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Journals, PairingTest, ::testing::ValuesIn(kPairingCases), kit::tests::ParamName());

// Where the lesson starts with the detail journal: the records since the
// time set, the newest ones whose lines are still to come with them.
TEST(LessonStart, TodaysPairedRecordsSinceTheTimeAndTheNewestWaitingForTheirLines)
{
    std::vector<teacher::JournalRecord> records;
    for (const char *name :
        {"Старый Иван", "Иванов Пётр7Б", "Орлов Сергей", "Петрова Анна7Б", "Сидоров Илья5А"})
        records.push_back(logged({name, 50}));
    const std::vector<std::string> times = {
        "2027-01-03T14:00:00", "2027-01-04T09:05:00", "2027-01-04T09:20:00"};
    teacher::DetailPairing pairing;
    // Records 1 to 3 have lines; record 4 came in after the journal opened and waits.
    pairing.update(records, times.size(),
        [&records](std::size_t line) { return teacher::pairingKeyOf(records[line + 1].nameAndClass, 50); });
    const auto timeOf = [&times](std::size_t line) { return std::string_view(times[line]); };
    EXPECT_EQ(teacher::lessonStartRow(pairing, records.size(), 4, "2027-01-04T09:00:00", timeOf), 2u);
    EXPECT_EQ(teacher::lessonStartRow(pairing, records.size(), 4, "2027-01-04T09:10:00", timeOf), 3u);
    // Record 4 was there when the journal opened: without its line it is not known to be of the lesson.
    EXPECT_EQ(teacher::lessonStartRow(pairing, records.size(), 5, "2027-01-04T09:30:00", timeOf), 5u);
    EXPECT_EQ(teacher::lessonStartRow(pairing, records.size(), 5, "2027-01-04T09:10:00", timeOf), 3u);
}

// The detail journal split anywhere, a quoted cell with `;`, a doubled
// quote and a line end in it, CR LF split between pieces: the same lines.
class CsvPiecesTest : public ::testing::TestWithParam<std::size_t>
{
};

TEST_P(CsvPiecesTest, RowsAreTheSameHoweverTheBytesCome)
{
    const std::string bytes = "a;\"b;\"\"c\"\"\r\nd\";e\r\n\r\nf;g\rh\n\"\";i\r\n";
    const std::vector<std::vector<std::string>> expected = {
        {"a", "b;\"c\"\r\nd", "e"}, {"f", "g"}, {"h"}, {"", "i"}};
    std::vector<std::vector<std::string>> rows;
    teacher::CsvRowSplitter splitter;
    const auto take = [&rows](std::vector<std::string> *cells) { rows.push_back(*cells); };
    for (std::size_t at = 0; at < bytes.size(); at += GetParam())
        splitter.take(std::string_view(bytes).substr(at, GetParam()), take);
    EXPECT_EQ(rows, expected);
    splitter.finish(take);
    EXPECT_EQ(rows, expected);
}

INSTANTIATE_TEST_SUITE_P(PieceSizes, CsvPiecesTest, ::testing::Values(1u, 2u, 3u, 5u, 64u));

// A folder the test writes to, a step at a time, as the keeper does: the
// record in t2.txt, and later, apart, its line in the detail journal.
class KeeperSteps
{
public:
    explicit KeeperSteps(const TempFolder &folder)
        : m_log(folder / "t2.txt")
        , m_journal(folder / biotest::kDetailJournalName)
    {
        std::ofstream(m_journal, std::ios::binary)
            << kit::text::kUtf8ByteOrderMark << biotest::kDetailJournalHeader << "\r\n";
    }

    void writeRecord(const Attempt &run) const
    {
        std::ofstream(m_log, std::ios::binary | std::ios::app)
            << run.name << "\r\n"
            << biotest::tests::kPercentageCaption1251 << "\r\n " << int{run.percentage} << " \r\n";
    }

    void writeLine(const Attempt &run, const std::string &time) const
    {
        biotest::DetailRecord line;
        line.finishedAt = time + "+03:00";
        line.computer = "kab12";
        line.account = "pupil07";
        line.studentAndClass = run.name;
        line.percentage = run.percentage;
        line.fingerprint = "0ece1bee2d394c20";
        line.answers[0] = {std::uint8_t{1}, true};
        std::ofstream(m_journal, std::ios::binary | std::ios::app) << biotest::detailLine(line);
    }

    // Half a line, as a reader may find the journal in the middle of a write.
    void writeHalfLine(const Attempt &run) const
    {
        std::ofstream(m_journal, std::ios::binary | std::ios::app)
            << "2027-01-04T10:00:00+03:00;kab;" << run.name;
    }

private:
    std::filesystem::path m_log;
    std::filesystem::path m_journal;
};

void lookToTheEnd(teacher::JournalSource &source)
{
    while (!source.step().done) { }
}

TEST(JournalSourceRace, ARecordIsShownWithoutItsLineUntilTheLineComes)
{
    TempFolder folder;
    const KeeperSteps keeper(folder);
    teacher::JournalSource source(folder.path());
    const Attempt retake = {"Иванов Пётр7Б", 85};
    keeper.writeRecord({"Орлов Сергей", 48});
    keeper.writeLine({"Орлов Сергей", 48}, "2027-01-04T09:10:00");
    keeper.writeRecord(retake);
    keeper.writeLine(retake, "2027-01-04T09:20:00");
    lookToTheEnd(source);
    ASSERT_EQ(source.detailOf(1), std::optional<std::size_t>(1));

    // The same pupil again with the same percentage: the record is in,
    // its line not yet.
    keeper.writeRecord(retake);
    lookToTheEnd(source);
    EXPECT_EQ(source.detailOf(1), std::optional<std::size_t>(1));
    EXPECT_EQ(source.detailOf(2), std::nullopt);
    // Come in while the journal was open, it is of this lesson already.
    EXPECT_EQ(source.lessonStartRow("2027-01-04", "09:15:00"), 1u);
    EXPECT_EQ(source.lessonStartRow("2027-01-04", "09:30:00"), 2u);

    keeper.writeHalfLine(retake);
    lookToTheEnd(source);
    EXPECT_EQ(source.details().size(), 2u);
    EXPECT_EQ(source.detailOf(2), std::nullopt);
}

// The journal opened between a record and its line, the retake the same
// as the attempt before it: the older attempt keeps its own line.
TEST(JournalSourceRace, OpenedBetweenARecordAndItsLineTheLineFindsItsRecordLater)
{
    TempFolder folder;
    const KeeperSteps keeper(folder);
    const Attempt first = {"Орлов Сергей", 48};
    const Attempt retake = {"Иванов Пётр7Б", 85};
    keeper.writeRecord(first);
    keeper.writeLine(first, "2027-01-04T09:10:00");
    keeper.writeRecord(retake);
    keeper.writeLine(retake, "2027-01-04T09:20:00");
    keeper.writeRecord(retake);
    teacher::JournalSource source(folder.path());
    lookToTheEnd(source);
    EXPECT_EQ(source.detailOf(1), std::optional<std::size_t>(1));
    EXPECT_EQ(source.detailOf(2), std::nullopt);
    // It was there when the journal opened: of the lesson once its line says so.
    EXPECT_EQ(source.lessonStartRow("2027-01-04", "09:30:00"), 3u);

    keeper.writeLine(retake, "2027-01-04T09:40:00");
    lookToTheEnd(source);
    EXPECT_EQ(source.detailOf(1), std::optional<std::size_t>(1));
    EXPECT_EQ(source.detailOf(2), std::optional<std::size_t>(2));
    const biotest::DetailRecord line = source.details().record(2);
    EXPECT_EQ(line.finishedAt, "2027-01-04T09:40:00+03:00");
    EXPECT_EQ(line.computer, "kab12");
    EXPECT_EQ(line.account, "pupil07");
    EXPECT_EQ(line.answers[0].chosen, std::optional<std::uint8_t>(1));
    EXPECT_TRUE(line.answers[0].right);
    EXPECT_FALSE(line.answers[1].chosen.has_value());
    EXPECT_EQ(source.lessonStartRow("2027-01-04", "09:30:00"), 2u);
    EXPECT_EQ(source.lessonStartRow("2027-01-04", "09:00:00"), 0u);
}

// A long log is read a budget at a time, each piece ending after a line
// end: no record is ever read as two, and the steps end with all of them.
TEST(JournalSourceSteps, ALongLogIsReadInPiecesThatEndAfterALine)
{
    TempFolder folder;
    const KeeperSteps keeper(folder);
    for (int n = 0; n < 300; ++n) {
        keeper.writeRecord({"Ученик " + std::to_string(n) + " 7А", static_cast<std::uint8_t>(n % 101)});
        keeper.writeLine({"Ученик " + std::to_string(n) + " 7А", static_cast<std::uint8_t>(n % 101)},
            "2027-01-04T09:00:00");
    }
    teacher::JournalSource source(folder.path());
    int steps = 0;
    std::size_t records = 0;
    for (teacher::JournalSource::Step step = source.step(1000);; step = source.step(1000)) {
        ++steps;
        EXPECT_GE(source.journal().contents().records().size(), records);
        records = source.journal().contents().records().size();
        EXPECT_FALSE(source.journal().contents().unfinishedRecord());
        if (step.done) {
            EXPECT_EQ(step.look.kind, teacher::JournalChange::Kind::ReadWhole);
            EXPECT_TRUE(step.detailsChanged);
            break;
        }
        ASSERT_LT(steps, 1000);
    }
    EXPECT_GT(steps, 20);
    EXPECT_EQ(records, 300u);
    EXPECT_TRUE(source.journal().contents().damaged().empty());
    EXPECT_EQ(source.details().size(), 300u);
    EXPECT_EQ(source.detailOf(299), std::optional<std::size_t>(299));
    EXPECT_EQ(source.journal().recordsAtOpen(), 300u);
}

} // namespace

namespace {

// What becomes of the detail journal between two looks, and what the second
// look then finds: lines read on from where it stopped, or the file read
// from its start.
struct DetailChangeCase : kit::tests::NamedCase
{
    void (*change)(const std::filesystem::path &journal, const std::string &oneLine);
    std::size_t lines;
    bool readWhole;
    bool present;
};

void appendLine(const std::filesystem::path &journal, const std::string &oneLine)
{
    std::ofstream(journal, std::ios::binary | std::ios::app) << oneLine;
}

const DetailChangeCase kDetailChanges[] = {
    {{"ALineAppended"}, appendLine, 3, false, true},
    {{"HalfALineAppended"},
        [](const std::filesystem::path &journal, const std::string &oneLine) {
            appendLine(journal, oneLine.substr(0, oneLine.size() / 2));
        },
        2, false, true},
    {{"Emptied"},
        [](const std::filesystem::path &journal, const std::string &) {
            std::ofstream emptied(journal, std::ios::binary | std::ios::trunc);
        },
        0, true, true},
    {{"ReplacedByAnotherWithOneLine"},
        [](const std::filesystem::path &journal, const std::string &oneLine) {
            const std::filesystem::path other = journal.string() + ".new";
            std::ofstream(other, std::ios::binary) << oneLine;
            std::filesystem::rename(other, journal);
        },
        1, true, true},
    {{"Removed"},
        [](const std::filesystem::path &journal, const std::string &) { std::filesystem::remove(journal); },
        0, true, false},
};

class DetailFileChangeTest : public ::testing::TestWithParam<DetailChangeCase>
{
};

TEST_P(DetailFileChangeTest, ReadsOnOrAgainFromTheStart)
{
    TempFolder folder;
    const std::filesystem::path journal = folder / biotest::kDetailJournalName;
    biotest::DetailRecord run;
    run.finishedAt = "2027-01-04T09:15:00+03:00";
    run.studentAndClass = "Орлов Сергей";
    run.percentage = 48;
    run.fingerprint = "0ece1bee2d394c20";
    const std::string oneLine = biotest::detailLine(run);
    std::ofstream(journal, std::ios::binary)
        << kit::text::kUtf8ByteOrderMark << biotest::kDetailJournalHeader << "\r\n"
        << oneLine << "что-то своё;1\r\n"
        << oneLine;
    teacher::DetailFile file(journal);
    const teacher::DetailFile::Look first = file.refresh();
    EXPECT_TRUE(first.changed && first.readWhole);
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file.refusedLines(), 1u);
    EXPECT_FALSE(file.refresh().changed);

    GetParam().change(journal, oneLine);
    const teacher::DetailFile::Look second = file.refresh();
    EXPECT_TRUE(second.changed);
    EXPECT_EQ(second.readWhole, GetParam().readWhole);
    EXPECT_EQ(file.present(), GetParam().present);
    EXPECT_EQ(file.size(), GetParam().lines);
    if (file.size() > 0) {
        EXPECT_EQ(file.localTime(file.size() - 1), "2027-01-04T09:15:00");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DetailFileChangeTest, ::testing::ValuesIn(kDetailChanges), kit::tests::ParamName());

} // namespace
