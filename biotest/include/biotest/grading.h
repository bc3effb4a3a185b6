// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace biotest {

inline constexpr std::string_view kGradeUnsatisfactory = "Неудовлетворительно";
inline constexpr std::string_view kGradeSatisfactory = "Удовлетворительно";
inline constexpr std::string_view kGradeGood = "Хорошо";
inline constexpr std::string_view kGradeExcellent = "Отлично "; // the trailing blank belongs to it

// Share of `correctCount` right answers out of 27, in whole per cent: the
// count times 100 (a 16-bit product), divided by 27.0 and rounded half to
// even. Throws std::out_of_range for a count above 27.
std::uint8_t percentageOf(std::uint8_t correctCount);

// One band of percentages: from `lowest` up to the next band's lowest, the
// grade text the test shows and the mark from 2 to 5 that goes into the
// class register.
struct GradeBand
{
    std::uint8_t lowest;
    std::string_view grade;
    std::uint8_t mark;
};

// The bands, lowest first: below 50, 50 to 69, 70 to 89, 90 and above.
inline constexpr std::array<GradeBand, 4> kGradeBands = {{
    {0, kGradeUnsatisfactory, 2},
    {50, kGradeSatisfactory, 3},
    {70, kGradeGood, 4},
    {90, kGradeExcellent, 5},
}};

// The band a percentage falls in.
const GradeBand &gradeBandFor(std::uint8_t percentage);

// The grade for a percentage.
std::string_view gradeFor(std::uint8_t percentage);

// The grade for a percentage as a screen reader is to say it, so that it is
// heard as a grade: «Оценка: хорошо, 74 процента правильных ответов».
std::string gradeSpoken(std::uint8_t percentage);

// The mark 2 to 5 for a percentage.
std::uint8_t markFor(std::uint8_t percentage);

// A grade text as a reader wants it in a table: without the blank the test
// keeps after «Отлично».
std::string_view gradeWord(std::string_view grade);

} // namespace biotest
