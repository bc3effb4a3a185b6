// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/journal_entry.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace teacher {

// The test's four grades, best first: the order of the summary's columns
// and of the chart's bars.
inline constexpr std::size_t kGradeCount = 4;
std::string_view gradeText(std::size_t gradeIndex);
// The place of one of the test's grade texts in that order.
std::size_t gradeIndexOf(std::string_view grade);

// The results of one class, or of all records.
struct ClassSummary
{
    enum class Scope { OneClass, WithoutClass, All };
    Scope scope = Scope::All;
    std::string schoolClass; // empty unless scope is OneClass
    std::size_t pupils = 0; // records, one per finished test
    double meanPercentage = 0;
    std::array<std::size_t, kGradeCount> gradeCounts{};
};

// One summary per class, in class order (by number, then letter), then one
// for records without a class if there are any, then the summary of all
// records, last. The records are given as pointers so that a filtered
// selection can be summed up as well.
std::vector<ClassSummary> summarize(const std::vector<const JournalRecord *> &records);

// Orders classes as a school does: "5А" before "10А", then by letter.
bool classBefore(std::string_view a, std::string_view b);

} // namespace teacher
