// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/question_set.h"

#include <cstddef>
#include <string>
#include <vector>

namespace teacher {

// Something the test accepts but that is almost surely a mistake.
struct QuestionWarning
{
    std::size_t question = 0; // counted from 1; 0 when it concerns no one question
    std::size_t line = 0; // the file line, counted from 1
    std::string message; // Russian, for the teacher
    // The test would read the file otherwise than the teacher meant: asked
    // about before saving. Two equal options, say, are only pointed out.
    bool misread = false;
};

// The warnings for a question set, in file order: a right-option line that
// holds text (the test reads it as 0: a line is probably missing above it),
// an empty question or option (the right one said so), two equal options,
// lines after the 162nd (the test reads only the first 27 questions).
std::vector<QuestionWarning> questionWarnings(const QuestionSet &set);

// Of the warnings, those the test would read otherwise than meant.
std::vector<QuestionWarning> misreadWarnings(const QuestionSet &set);

} // namespace teacher
