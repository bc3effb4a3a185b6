// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher_window.h"

namespace teacher {

struct TeacherWindow::Testing
{
    static ResultsTab *resultsTab(const TeacherWindow &window) { return window.m_results; }
    // Null until the window has first been painted.
    static QuestionsTab *questionsTab(const TeacherWindow &window) { return window.m_questions; }
};

} // namespace teacher
