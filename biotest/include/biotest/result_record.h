// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace biotest {

// One record of the result log (t2.txt): three Windows-1251 lines, each
// ending in CR LF:
//   the pupil's name immediately followed by the class,
//   "Процент верных ответов",
//   the percentage with a sign position and a trailing blank (" 85 ").
// The test writes records with resultRecordBytes(); the teacher's journal
// reads them back with isPercentageCaption() and recordPercentage().

// The record's second line, as UTF-8.
inline constexpr std::string_view kPercentageCaption = "Процент верных ответов";

// The bytes of one record. A CR or LF in the name or class (UTF-8) becomes a
// blank, so the record keeps its three lines; a character Windows-1251
// cannot hold becomes "?".
std::string resultRecordBytes(
    std::string_view studentName, std::string_view className, std::uint8_t percentage);

// Whether a line (UTF-8, without its line end) is a record's second line.
bool isPercentageCaption(std::string_view line);

// The percentage of a record's third line (without its line end): digits,
// 0 to 100, with blanks or tabs around them, as an editor may leave them; no
// value for anything else.
std::optional<std::uint8_t> recordPercentage(std::string_view line);

} // namespace biotest
