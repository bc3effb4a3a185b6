// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/class_summary.h"

#include <gtest/gtest.h>

namespace {

// Checks how summarize turns a flat list of records into summaries: classes first, then the pupils
// without a class, then everyone. The helper sets only class, percentage and grade and leaves the
// other fields at their defaults. The tests hand over pointers, so the records have to outlive the
// call.
teacher::JournalRecord result(std::string schoolClass, std::uint8_t percentage, std::string_view grade)
{
    teacher::JournalRecord record;
    record.schoolClass = std::move(schoolClass);
    record.percentage = percentage;
    record.grade = grade;
    return record;
}

TEST(ClassSummary, SumsUpEachClassInSchoolOrderThenTheRestThenAll)
{
    // 10А comes first and the 7Б records are scattered, so neither the order nor the grouping can
    // come from the input.
    const std::vector<teacher::JournalRecord> records = {
        result("10А", 100, "Отлично "),
        result("7Б", 52, "Удовлетворительно"),
        result("", 30, "Неудовлетворительно"),
        result("7Б", 74, "Хорошо"),
        result("7А", 93, "Отлично "),
        result("7Б", 48, "Неудовлетворительно"),
    };
    std::vector<const teacher::JournalRecord *> all;
    for (const auto &r : records)
        all.push_back(&r);
    const auto summaries = teacher::summarize(all);

    // Three classes, one summary without a class and one total make five.
    ASSERT_EQ(summaries.size(), 5u);
    EXPECT_EQ(summaries[0].schoolClass, "7А");
    EXPECT_EQ(summaries[1].schoolClass, "7Б");
    EXPECT_EQ(summaries[2].schoolClass, "10А"); // 10 after 7, not before it as text would sort
    EXPECT_EQ(summaries[3].scope, teacher::ClassSummary::Scope::WithoutClass);
    EXPECT_EQ(summaries[4].scope, teacher::ClassSummary::Scope::All);

    const teacher::ClassSummary &b = summaries[1];
    EXPECT_EQ(b.pupils, 3u);
    EXPECT_DOUBLE_EQ(b.meanPercentage, (52 + 74 + 48) / 3.0);
    // The first slot counts «Отлично» (none in 7Б) and the last «Неудовлетворительно» (the 48).
    EXPECT_EQ(b.gradeCounts, (std::array<std::size_t, 4>{0, 1, 1, 1}));

    const teacher::ClassSummary &total = summaries[4];
    EXPECT_EQ(total.pupils, 6u);
    EXPECT_DOUBLE_EQ(total.meanPercentage, (100 + 52 + 30 + 74 + 93 + 48) / 6.0);
    EXPECT_EQ(total.gradeCounts, (std::array<std::size_t, 4>{2, 1, 1, 2}));
}

TEST(ClassSummary, NoRecordsGiveAnEmptyTotalOnly)
{
    const auto summaries = teacher::summarize({});
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].pupils, 0u);
    // With no pupils the mean is a plain 0, where 0 / 0 would give NaN and fail this comparison.
    EXPECT_EQ(summaries[0].meanPercentage, 0.0);
}

} // namespace
