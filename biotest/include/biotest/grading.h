// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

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

// The grade for a percentage: below 50, 50 to 69, 70 to 89, 90 and above.
std::string_view gradeFor(std::uint8_t percentage);

// The grade for a percentage as a screen reader is to say it, so that it is
// heard as a grade: «Оценка: хорошо, 74 процента правильных ответов».
std::string gradeSpoken(std::uint8_t percentage);

} // namespace biotest
