// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/class_summary.h"

#include "biotest/grading.h"

#include <map>
#include <stdexcept>

namespace teacher {

namespace {

// Groups journal records by class and works out, for each group, how many got each grade and their
// mean percentage. summarize() passes the records through add(), which keeps a running sum, and
// finish() then turns each sum into a mean, so it must run once per group, after the last add().
// The order of this array fixes the grade indexes that gradeText() and gradeIndexOf() translate
// and that gradeCounts is filled by.
constexpr std::array<std::string_view, kGradeCount> kGrades = {biotest::kGradeExcellent, biotest::kGradeGood,
    biotest::kGradeSatisfactory, biotest::kGradeUnsatisfactory};

// Stops at the first byte that is no digit: "10А" gives 10, and a text without leading digits
// gives 0.
int numberOf(std::string_view schoolClass)
{
    int number = 0;
    for (const char c : schoolClass) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
    }
    return number;
}

struct ClassOrder
{
    bool operator()(const std::string &a, const std::string &b) const { return classBefore(a, b); }
};

void add(ClassSummary &summary, const JournalRecord &record)
{
    summary.meanPercentage += record.percentage; // a sum until the end
    ++summary.pupils;
    ++summary.gradeCounts[gradeIndexOf(record.grade)];
}

void finish(ClassSummary &summary)
{
    if (summary.pupils > 0)
        summary.meanPercentage /= static_cast<double>(summary.pupils);
}

} // namespace

std::string_view gradeText(std::size_t gradeIndex)
{
    return kGrades.at(gradeIndex);
}

std::size_t gradeIndexOf(std::string_view grade)
{
    for (std::size_t i = 0; i < kGrades.size(); ++i)
        if (kGrades[i] == grade)
            return i;
    throw std::invalid_argument("gradeIndexOf: not one of the test's grades");
}

// Compares the numbers first, so "7Б" comes before "10А", which plain text order would turn round.
// With equal numbers the whole text decides, so two different classes never share a map entry.
bool classBefore(std::string_view a, std::string_view b)
{
    const int na = numberOf(a);
    const int nb = numberOf(b);
    if (na != nb)
        return na < nb;
    return a < b;
}

std::vector<ClassSummary> summarize(const std::vector<const JournalRecord *> &records)
{
    std::map<std::string, ClassSummary, ClassOrder> byClass;
    ClassSummary withoutClass;
    withoutClass.scope = ClassSummary::Scope::WithoutClass;
    ClassSummary all;
    for (const JournalRecord *record : records) {
        if (record->schoolClass.empty())
            add(withoutClass, *record);
        else {
            ClassSummary &summary = byClass[record->schoolClass];
            summary.scope = ClassSummary::Scope::OneClass;
            summary.schoolClass = record->schoolClass;
            add(summary, *record);
        }
        // Summed from the records, not from the class means: one pupil with 100 and three with 60
        // give 280 / 4 = 70, not 80.
        add(all, *record);
    }
    std::vector<ClassSummary> summaries;
    for (auto &[name, summary] : byClass) {
        finish(summary);
        summaries.push_back(summary);
    }
    if (withoutClass.pupils > 0) {
        finish(withoutClass);
        summaries.push_back(withoutClass);
    }
    // This entry is last and present even without records, when finish() skips the division by
    // zero.
    finish(all);
    summaries.push_back(all);
    return summaries;
}

} // namespace teacher
