// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/detail_journal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace teacher {

// How one question went over a set of runs.
struct QuestionFacility
{
    std::size_t question = 0; // counted from 1
    std::size_t runs = 0;
    std::size_t right = 0;
    // The option chosen most often by those who answered wrong (of equal
    // counts the first), and by how many; none when nobody chose a wrong one.
    std::optional<std::uint8_t> commonWrong;
    std::size_t commonWrongCount = 0;

    double share() const { return runs == 0 ? 0.0 : static_cast<double>(right) / static_cast<double>(runs); }
};

// Each question's facility over `runs`, the hardest first (the lowest share
// right; of equal shares the earlier question).
std::vector<QuestionFacility> questionFacility(const std::vector<const biotest::DetailRecord *> &runs);

// The questions of a question file as the test asks them: the 27 prompts
// with their four options (UTF-8), and the fingerprint of the 162 lines as
// the detail journal gives it, one with the file's byte order mark in its
// first line and one without, since either may be what the test hashed.
struct AskedQuestions
{
    std::vector<std::string> prompts;
    std::vector<std::array<std::string, 4>> options;
    std::vector<std::string> fingerprints;
};
// No value when the file cannot be read or has fewer than 162 lines.
std::optional<AskedQuestions> askedQuestions(const std::filesystem::path &questionFile);

// The letter of an option, а to г.
std::string_view optionLetter(std::uint8_t option);

} // namespace teacher
