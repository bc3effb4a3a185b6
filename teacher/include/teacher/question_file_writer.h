// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/question_file_bytes.h"
#include "teacher/question_set.h"

#include "biotest/status.h"

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace teacher {

// The bytes of a question file, each line ending in CR LF, in the encoding
// that gives every line back to the test's reader: see encodeQuestionLines.
QuestionFileBytes questionFileBytes(const QuestionSet &set);

// What the test's own reader says of the questions if they were saved as
// `path`: its verdict, with its message naming `path`, and the file line
// that a refusal names. The questions are written to a file in the system's
// temporary folder for the reader and removed again. When a line would not
// survive the save, that is the verdict (`textLost`), with its line.
struct QuestionVerdict
{
    biotest::Status status = biotest::Status::success();
    std::optional<std::size_t> refusedLine;
    bool textLost = false;
};
QuestionVerdict testVerdict(const QuestionSet &set, const std::filesystem::path &path);

// Saves the questions as `path`, never leaving a half-written file: the
// bytes go to a new file beside it, which must give every line back to the
// test's own reader and be accepted by it, and which then replaces the old
// file in one step. A line that would not survive is refused, naming it.
// The old file is copied to t1.bak and to a backup named by the local time
// `now` of the save (t1.2027-01-04_09-15-00.bak: the file as it was until
// then); the last kDatedBackups of those are kept. The scratch files of a
// save cut short are removed first. On POSIX the new file and the backups
// are 0640 with the folder's group, readable by their owner alone while
// written; a link in the file's place is replaced, never followed. Fails,
// with the test's own message when the test would refuse the questions,
// and leaves the old file as it was.
biotest::Status saveQuestions(
    const QuestionSet &set, const std::filesystem::path &path, std::time_t now = std::time(nullptr));

inline constexpr std::size_t kDatedBackups = 10;

// The backups of `path` named by their time, oldest first.
std::vector<std::filesystem::path> datedBackups(const std::filesystem::path &path);

} // namespace teacher
