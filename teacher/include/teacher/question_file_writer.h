// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/question_set.h"

#include "biotest/status.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace teacher {

// The bytes of a question file: the lines, each ending in CR LF, in
// Windows-1251 when every character fits it (what Notepad calls ANSI, and
// what older copies of the test read), otherwise UTF-8 with a byte order
// mark, which the test reads as well.
std::string questionFileBytes(const QuestionSet &set);

// What the test's own reader says of the questions if they were saved as
// `path`: its verdict, with its message naming `path`, and the file line
// that a refusal names. The questions are written to a file in the system's
// temporary folder for the reader and removed again.
struct QuestionVerdict
{
    biotest::Status status = biotest::Status::success();
    std::optional<std::size_t> refusedLine;
};
QuestionVerdict testVerdict(const QuestionSet &set, const std::filesystem::path &path);

// Saves the questions as `path`, never leaving a half-written file: the
// bytes go to a new file beside it, which must be accepted by the test's
// own reader, and which then replaces the old file in one step. The old
// file is kept as t1.bak beside it (the same mode and group, since it holds
// the answers too); the new file gets the old one's mode and group. Fails,
// with the test's own message when the test would refuse the questions, and
// leaves the old file as it was.
biotest::Status saveQuestions(const QuestionSet &set, const std::filesystem::path &path);

} // namespace teacher
