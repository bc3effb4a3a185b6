// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/status.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace teacher {

// One question as the editor holds it: its six lines, the right-option line
// kept as written so that a file saved unchanged keeps its bytes.
struct EditedQuestion
{
    std::string prompt;
    std::array<std::string, 4> options;
    std::string rightLine = "0";

    // The right option as the test reads the line (its leading number,
    // rounded half to even), when that is 0..3.
    std::optional<std::size_t> rightOption() const;
    void setRightOption(std::size_t option);
};

// The questions of a question file, for editing: every complete group of six
// lines is a question, in file order; lines after the last complete group
// are kept as they are. Texts are UTF-8.
struct QuestionSet
{
    std::vector<EditedQuestion> questions;
    std::vector<std::string> leftoverLines;

    // The file's lines, six per question, then the leftover ones.
    std::vector<std::string> lines() const;
};

// A question file read for the editor: its questions, and what the test
// itself says of the file (its own reader, its own message).
struct LoadedQuestions
{
    QuestionSet set;
    // The test's verdict: success, or its refusal message.
    biotest::Status verdict = biotest::Status::success();
    // The file line the refusal names, counted from 1.
    std::optional<std::size_t> refusedLine;
    // False when the file cannot be edited without losing some of it (it
    // is missing, not text, or cannot be read): then `set` is empty.
    bool editable = true;
    // The file lines longer than the test shows, which a save would cut.
    std::vector<std::size_t> cutLines;
};

// Reads a question file with the test's own readers: all its lines (up to
// kMaxLines), and the test's verdict on its first 27 questions.
LoadedQuestions loadQuestions(const std::filesystem::path &path);

// More lines than this are not read into the editor.
inline constexpr std::size_t kMaxLines = 60000;

} // namespace teacher
