// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/question_set.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace teacher {

// The questions as they stood, with the question that was on screen.
struct EditorSnapshot
{
    QuestionSet set;
    std::size_t current = 0;
};

// A step back or forward: the questions to show, and what the step undid or
// redid, in Russian («удаление вопроса 3»).
struct HistoryStep
{
    EditorSnapshot snapshot;
    std::string action;
};

// The editor's undo and redo: each change keeps the questions as they were
// before it. Typing in one line is one change, however many keys it takes.
class EditHistory
{
public:
    explicit EditHistory(std::size_t limit = 100);

    // Whether a change with this key would join the last one, so that the
    // caller need not make a snapshot for it.
    bool joinsLast(const std::string &key) const;

    // Keeps `before` for a change named `action`. A change whose non-empty
    // `key` is that of the change just before it (typing on in the same
    // line) joins it. Whatever was undone can no longer be redone.
    void changing(EditorSnapshot before, std::string action, std::string key = {});

    // The questions before the last change, given the questions `now`
    // (which redo brings back); none when nothing is left to undo.
    std::optional<HistoryStep> undo(EditorSnapshot now);
    std::optional<HistoryStep> redo(EditorSnapshot now);

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }

    // The next change starts anew even with the same key (another line was
    // shown between the two).
    void breakJoin() { m_lastKey.clear(); }
    void clear();

private:
    struct Entry
    {
        EditorSnapshot snapshot;
        std::string action;
    };
    std::size_t m_limit;
    std::deque<Entry> m_undo;
    std::vector<Entry> m_redo;
    std::string m_lastKey;
};

} // namespace teacher
