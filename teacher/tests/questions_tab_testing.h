// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "questions_tab.h"

namespace teacher {

struct QuestionsTab::Testing
{
    // Whether the questions were changed since they were read or saved.
    static bool hasUnsavedEdits(const QuestionsTab &tab) { return tab.m_unsaved; }
};

} // namespace teacher
