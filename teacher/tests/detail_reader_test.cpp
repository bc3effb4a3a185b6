// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/detail_reader.h"

#include "teacher/school_class.h"

#include "text/utf8.h"

#include <gtest/gtest.h>

namespace {

biotest::DetailRecord run(
    std::string name, std::uint8_t percentage, std::string finishedAt = "2027-01-04T09:15:00+03:00")
{
    biotest::DetailRecord record;
    record.finishedAt = std::move(finishedAt);
    record.computer = "PC-07";
    record.account = "pupil";
    record.studentAndClass = std::move(name);
    record.percentage = percentage;
    record.fingerprint = "0123456789abcdef";
    record.answers[0] = {std::uint8_t{2}, true};
    record.answers[1] = {std::uint8_t{0}, false};
    return record;
}

std::string journalOf(const std::vector<biotest::DetailRecord> &records)
{
    std::string bytes =
        std::string(kit::text::kUtf8ByteOrderMark) + std::string(biotest::kDetailJournalHeader) + "\r\n";
    for (const auto &record : records)
        bytes += biotest::detailLine(record);
    return bytes;
}

// What the test writes is read back as it was, the formula guard taken off
// and a name that merely starts with an apostrophe kept whole.
TEST(DetailReader, ReadsBackWhatTheTestWrites)
{
    const std::vector<biotest::DetailRecord> written = {
        run("Иванов Пётр7Б", 85), run("=Орлов; \"Сергей\"", 4), run("'Петров 8А", 100)};
    const teacher::DetailContents read = teacher::parseDetailJournal(journalOf(written));
    EXPECT_EQ(read.refusedLines, 0u);
    ASSERT_EQ(read.records.size(), 3u);
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(read.records[i].studentAndClass, written[i].studentAndClass);
        EXPECT_EQ(read.records[i].percentage, written[i].percentage);
        EXPECT_EQ(read.records[i].finishedAt, written[i].finishedAt);
        EXPECT_EQ(read.records[i].fingerprint, written[i].fingerprint);
        EXPECT_EQ(read.records[i].answers[0].chosen, std::optional<std::uint8_t>(2));
        EXPECT_TRUE(read.records[i].answers[0].right);
        EXPECT_EQ(read.records[i].answers[1].chosen, std::optional<std::uint8_t>(0));
        EXPECT_FALSE(read.records[i].answers[1].right);
        EXPECT_FALSE(read.records[i].answers[2].chosen.has_value());
    }
    EXPECT_EQ(teacher::detailDate(read.records[0]), "2027-01-04");
    EXPECT_EQ(teacher::detailLocalTime(read.records[0]), "2027-01-04T09:15:00");
}

TEST(DetailReader, LinesThatAreNoRecordAreCountedNotRead)
{
    std::string bytes = journalOf({run("Иванов Пётр7Б", 85)});
    bytes += "что-то своё;1;2\r\n";
    bytes += biotest::detailLine(run("Орлов Сергей", 48)).substr(0, 40) + "\r\n"; // cut off
    bytes += biotest::detailLine(run("Сидорова Анна7Б", 70));
    const teacher::DetailContents read = teacher::parseDetailJournal(bytes);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[1].studentAndClass, "Сидорова Анна7Б");
    EXPECT_EQ(read.refusedLines, 2u);
}

teacher::JournalRecord logged(std::string name, std::uint8_t percentage)
{
    teacher::JournalRecord record;
    record.schoolClass = teacher::schoolClassOf(name);
    record.nameAndClass = std::move(name);
    record.percentage = percentage;
    return record;
}

// The log holds two older records from before the detail journal; the last
// three go with its three lines, one of them with a «?» where t2.txt could
// not hold a letter.
TEST(DetailReader, PairsTheLogsLastRecordsWithTheJournalsLines)
{
    const std::vector<teacher::JournalRecord> log = {logged("Старый Иван", 52), logged("Иванов Пётр7Б", 85),
        logged("Орлов Сергей", 48), logged("Ng?yen An 7Б", 70), logged("Петров Иван8А", 74)};
    const std::vector<biotest::DetailRecord> details = {
        run("Орлов Сергей", 48), run("Nguyễn An 7Б", 70), run("Петров Иван8А", 74)};
    const auto paired = teacher::pairWithDetails(log, details);
    EXPECT_EQ(paired, (std::vector<std::optional<std::size_t>>{std::nullopt, std::nullopt, 0, 1, 2}));

    // A journal that does not go with the log pairs nothing.
    EXPECT_EQ(teacher::pairWithDetails(log, {run("Кто-то Другой", 74)}),
        (std::vector<std::optional<std::size_t>>(5)));
}

} // namespace
