// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/edit_history.h"

#include <utility>

namespace teacher {

// Keeps snapshots for undo and redo in two stacks. changing() takes the state before an edit;
// undo() and redo() take the present state, put it on the other stack and return the one to
// restore.
EditHistory::EditHistory(std::size_t limit)
    : m_limit(limit)
{
}

// Edits with the same non-empty key become one step: only the snapshot before the first is kept.
bool EditHistory::joinsLast(const std::string &key) const
{
    return !key.empty() && key == m_lastKey && !m_undo.empty();
}

void EditHistory::changing(EditorSnapshot before, std::string action, std::string key)
{
    m_redo.clear();
    if (joinsLast(key))
        return;
    m_undo.push_back({std::move(before), std::move(action)});
    // Beyond the limit the oldest step is dropped.
    if (m_undo.size() > m_limit)
        m_undo.pop_front();
    m_lastKey = std::move(key);
}

std::optional<HistoryStep> EditHistory::undo(EditorSnapshot now)
{
    if (m_undo.empty())
        return std::nullopt;
    Entry entry = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back({std::move(now), entry.action});
    // An edit after an undo or redo begins a new step, even with the same key.
    m_lastKey.clear();
    return HistoryStep{std::move(entry.snapshot), std::move(entry.action)};
}

std::optional<HistoryStep> EditHistory::redo(EditorSnapshot now)
{
    if (m_redo.empty())
        return std::nullopt;
    Entry entry = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back({std::move(now), entry.action});
    if (m_undo.size() > m_limit)
        m_undo.pop_front();
    m_lastKey.clear();
    return HistoryStep{std::move(entry.snapshot), std::move(entry.action)};
}

void EditHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
    m_lastKey.clear();
}

} // namespace teacher
