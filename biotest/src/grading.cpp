// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/grading.h"

#include "biotest/test_run.h"

#include "text/rounding.h"
#include "text/spoken.h"

#include <stdexcept>

namespace biotest {

std::uint8_t percentageOf(std::uint8_t correctCount)
{
    if (correctCount > TestRun::kQuestionCount)
        throw std::out_of_range("percentageOf: more right answers than questions");
    const auto product = static_cast<std::int16_t>(correctCount * 100);
    // At most 100 for at most 27 right answers, so it always fits.
    return *kit::text::toUint8(static_cast<double>(product) / static_cast<double>(TestRun::kQuestionCount));
}

const GradeBand &gradeBandFor(std::uint8_t percentage)
{
    for (auto band = kGradeBands.rbegin(); band != kGradeBands.rend(); ++band)
        if (percentage >= band->lowest)
            return *band;
    return kGradeBands.front(); // not reached: the lowest band starts at 0
}

std::string_view gradeFor(std::uint8_t percentage)
{
    return gradeBandFor(percentage).grade;
}

std::uint8_t markFor(std::uint8_t percentage)
{
    return gradeBandFor(percentage).mark;
}

std::string_view gradeWord(std::string_view grade)
{
    while (!grade.empty() && grade.back() == ' ')
        grade.remove_suffix(1);
    return grade;
}

std::string gradeSpoken(std::uint8_t percentage)
{
    const std::string_view grade = gradeFor(percentage);
    // The grade's word in small letters, without the blank of «Отлично ».
    const std::string_view word = grade == kGradeUnsatisfactory ? "неудовлетворительно"
        : grade == kGradeSatisfactory                           ? "удовлетворительно"
        : grade == kGradeGood                                   ? "хорошо"
                                                                : "отлично";
    return "Оценка: " + std::string(word) + ", " + kit::text::percentSpoken(percentage)
        + " правильных ответов";
}

} // namespace biotest
