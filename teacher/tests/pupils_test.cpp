// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/pupils.h"

#include "teacher/school_class.h"

#include "testing/param_name.h"

#include <gtest/gtest.h>

namespace {

// Checks how journal records are gathered by pupil. A table of name pairs says whether two
// spellings give equal pupil keys, one test compares folded text directly, and the last two fill
// an index and ask which attempt counts. attempt() builds each record from one string holding name
// and class together. The index numbers rows from 0 in the order of add(), so the expected rows
// depend on the order of the records.
teacher::JournalRecord attempt(std::string nameAndClass, std::uint8_t percentage)
{
    teacher::JournalRecord record;
    // The class must be taken before the next line moves the string away.
    record.schoolClass = teacher::schoolClassOf(nameAndClass);
    record.nameAndClass = std::move(nameAndClass);
    record.percentage = percentage;
    return record;
}

struct SamePupilCase
{
    const char *name;
    const char *first;
    const char *second;
    bool same;
};

class SamePupilTest : public ::testing::TestWithParam<SamePupilCase>
{
};

TEST_P(SamePupilTest, RecordsFallTogetherByFoldedNameAndClass)
{
    const SamePupilCase &c = GetParam();
    // Both percentages are 0, so the two records differ only in what the strings give them.
    EXPECT_EQ(teacher::pupilKey(attempt(c.first, 0)) == teacher::pupilKey(attempt(c.second, 0)), c.same)
        << c.first << " / " << c.second;
}

const SamePupilCase kSamePupil[] = {
    {"Identical", "Иванов Пётр7Б", "Иванов Пётр7Б", true},
    {"YoAndYe", "Иванов Пётр7Б", "Иванов Петр7Б", true},
    {"Case", "иванов пётр 7б", "Иванов Пётр7Б", true},
    {"BlanksAndHyphen", "Римский-Корсаков Коля 7Б", "Римский  Корсаков Коля7Б", true},
    {"ClassTypedApart", "Орлова Дарья 8 а", "Орлова Дарья8А", true},
    {"OtherClass", "Иванов Пётр7Б", "Иванов Пётр8Б", false},
    {"ClassAgainstNone", "Иванов Пётр7Б", "Иванов Пётр", false},
    {"OtherName", "Иванов Пётр7Б", "Иванов Павел7Б", false},
};

INSTANTIATE_TEST_SUITE_P(Names, SamePupilTest, ::testing::ValuesIn(kSamePupil), kit::tests::ParamName());

TEST(FoldForMatching, FindsWhatTheTeacherTypesHoweverThePupilTypedIt)
{
    EXPECT_EQ(teacher::foldForMatching("Семён"), teacher::foldForMatching("семен"));
    EXPECT_EQ(teacher::foldForMatching("Римский-Корсаков"), teacher::foldForMatching("Римский Корсаков"));
    EXPECT_NE(teacher::foldForMatching("Семён"), teacher::foldForMatching("Семин"));
}

// Three pupils, one of them with three attempts: the last is not the best.
TEST(PupilIndex, CountsAttemptsAndChoosesTheLastOrTheBest)
{
    const std::vector<teacher::JournalRecord> records = {attempt("Иванов Пётр7Б", 48),
        attempt("Орлов Сергей", 90), attempt("Иванов Петр 7Б", 85), attempt("Сидорова Анна7Б", 70),
        attempt("иванов пётр7б", 60)};
    teacher::PupilIndex index;
    for (const auto &record : records)
        index.add(record);

    // Rows 0, 2 and 4 differ in ё, case and the blank before the class, yet count as one pupil. A
    // wrong count stops the test before pupil numbers are used.
    ASSERT_EQ(index.pupilCount(), 3u);
    const std::size_t ivanov = index.pupilOf(0);
    EXPECT_EQ(index.pupilOf(2), ivanov);
    EXPECT_EQ(index.pupilOf(4), ivanov);
    EXPECT_EQ(index.rowsOf(ivanov), (std::vector<std::size_t>{0, 2, 4}));
    EXPECT_EQ(index.chosenRow(ivanov, teacher::AttemptChoice::Last), 4u);
    // Row 2 has 85 against 48 in row 0 and 60 in row 4.
    EXPECT_EQ(index.chosenRow(ivanov, teacher::AttemptChoice::Best), 2u);
    // Row 1 is its pupil's sole attempt, so both choices fall on it.
    EXPECT_TRUE(index.isChosen(1, teacher::AttemptChoice::Last));
    EXPECT_TRUE(index.isChosen(1, teacher::AttemptChoice::Best));
    EXPECT_FALSE(index.isChosen(0, teacher::AttemptChoice::Best));

    index.clear();
    EXPECT_EQ(index.pupilCount(), 0u);
    // The former row 2 now gets 0: numbering starts afresh after clear().
    EXPECT_EQ(index.add(records[2]), 0u);
}

// Of equal percentages the later attempt is the best: the one the teacher
// saw last.
TEST(PupilIndex, OfEqualBestTheLaterCounts)
{
    teacher::PupilIndex index;
    index.add(attempt("Орлов Сергей", 70));
    index.add(attempt("Орлов Сергей", 70));
    EXPECT_EQ(index.chosenRow(0, teacher::AttemptChoice::Best), 1u);
}

} // namespace
