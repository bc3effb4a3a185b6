// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/test_run.h"

#include "biotest/grading.h"
#include "biotest/question_file.h"

#include <cstddef>
#include <tuple>
#include <utility>

namespace biotest {

// Keeps the score of one pass through the questions. begin() stores the pupil's details and the
// first record, judge() scores a choice against the current record, and advance() replaces that
// record, so an answer has to be judged before advancing. finish() turns the count into a
// percentage and a grade.
static_assert(TestRun::kQuestionCount == QuestionFile::kRecordsPerRun,
    "a run asks exactly the questions the file provides");

void TestRun::begin(std::string studentName, std::string className, QuestionRecord first)
{
    m_studentName = std::move(studentName);
    m_className = std::move(className);
    m_current = std::move(first);
    m_questionNumber = kFirstQuestionCounter;
}

Verdict TestRun::judge(std::optional<std::uint8_t> selected)
{
    constexpr std::size_t optionCount = std::tuple_size_v<decltype(m_current.options)>;
    if (!selected || static_cast<std::size_t>(*selected) >= optionCount || *selected != m_current.rightIndex)
        return Verdict::Wrong;
    ++m_correctCount;
    return Verdict::Right;
}

bool TestRun::advance(QuestionRecord next)
{
    // Stored before the counter is tested: true means that this record is the last question, still
    // to be answered.
    m_current = std::move(next);
    if (m_questionNumber >= kLastQuestionCounter)
        return true;
    ++m_questionNumber;
    return false;
}

TestResult TestRun::finish()
{
    TestResult result;
    result.correctCount = m_correctCount;
    result.percentage = percentageOf(m_correctCount);
    result.grade = std::string(gradeFor(result.percentage));
    // From here on the counter holds the percentage, so the number of right answers must be read
    // before finish().
    m_correctCount = result.percentage;
    return result;
}

} // namespace biotest
