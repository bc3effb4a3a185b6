// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/question_record.h"
#include "biotest/test_result.h"
#include "biotest/verdict.h"

#include <cstdint>
#include <optional>
#include <string>

namespace biotest {

// One run of the biology test: who takes it, the question on screen, the
// right answers so far and the question counter. Knows nothing of windows or
// files. Calling order of a complete run: begin() once; 26 times judge()
// then advance(), the 26th advance() reporting the last question; then
// judge() for the 27th question and finish(), once.
class TestRun
{
public:
    // Questions per run, which is also the divisor of the percentage.
    static constexpr std::uint8_t kQuestionCount = 27;
    // The counter value from which on the last question has been reached.
    static constexpr std::uint8_t kLastQuestionCounter = 26;
    // The counter value once the run has begun.
    static constexpr std::uint8_t kFirstQuestionCounter = 1;

    // Stores the pupil's entries and the first question; the counter becomes 1.
    void begin(std::string studentName, std::string className, QuestionRecord first);

    // Right when `selected` (an option number, 0..3) is the current
    // question's right option, and then counts it; Wrong otherwise, always so
    // without a selection. A right index outside 0..3 matches no option, so
    // every answer to such a question is Wrong.
    Verdict judge(std::optional<std::uint8_t> selected);

    // Takes the next question; true when it is the last one. The counter
    // goes up by one until it reaches 26, where it stays.
    [[nodiscard]] bool advance(QuestionRecord next);

    // Computes the percentage and the grade; the percentage then replaces
    // the count of right answers. Call once, at the end of the run.
    TestResult finish();

    const std::string &studentName() const noexcept { return m_studentName; }
    const std::string &className() const noexcept { return m_className; }
    const QuestionRecord &current() const noexcept { return m_current; }
    std::uint8_t correctCount() const noexcept { return m_correctCount; }
    // The tests' view of the question counter, which nothing shows:
    // biotest/tests/test_run_testing.h.
    struct Testing;

private:
    std::string m_studentName;
    std::string m_className;
    QuestionRecord m_current;
    std::uint8_t m_correctCount = 0;
    std::uint8_t m_questionNumber = 0;
};

} // namespace biotest
