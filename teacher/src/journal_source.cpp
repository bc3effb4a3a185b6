// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/journal_source.h"

#include "biotest/detail_journal.h"

#include <string>

namespace teacher {

// Reads the result log t2.txt and the detail journal of one folder in bounded steps, and pairs
// their entries. step() is to be called until done is no longer false: it finishes the details
// first, then the log, and only then updates the pairing that lessonStartRow() relies on. Flags
// and m_look carry what was found from one step to the next.
JournalSource::JournalSource(const std::filesystem::path &folder)
    : m_journal(folder / "t2.txt")
    , m_details(folder / biotest::kDetailJournalName)
{
}

JournalSource::Step JournalSource::step(std::uint64_t budget)
{
    Step step;
    if (!m_readingLog) {
        const DetailFile::Look details = m_details.refresh(budget);
        m_lookSawDetails = m_lookSawDetails || details.changed;
        m_resetPairing = m_resetPairing || details.readWhole;
        if (details.more) {
            step.done = false;
            return step;
        }
        m_readingLog = true;
    }
    step.change = m_journal.refresh(budget);
    if (step.change.kind != JournalChange::Kind::Unchanged) {
        // The first change that is more than an append is kept, so that later appends in the same
        // look cannot hide it.
        if (m_look.kind == JournalChange::Kind::Unchanged || m_look.kind == JournalChange::Kind::Appended)
            m_look = step.change;
        if (step.change.kind != JournalChange::Kind::Appended)
            m_resetPairing = true;
    }
    if (step.change.more) {
        step.done = false;
        return step;
    }
    m_readingLog = false;
    // If either file was read anew, pairs made from its earlier contents may no longer hold.
    if (m_resetPairing)
        m_pairing.reset();
    m_pairing.update(m_journal.contents().records(), m_details.size(),
        [this](std::size_t line) { return m_details.key(line); });
    step.look = std::move(m_look);
    step.look.more = false;
    step.detailsChanged = m_lookSawDetails;
    m_look = JournalChange();
    m_lookSawDetails = false;
    m_resetPairing = false;
    return step;
}

std::size_t JournalSource::lessonStartRow(std::string_view today, std::string_view time) const
{
    if (!hasDetails())
        return m_journal.recordsAtOpen();
    // Date and time joined by "T", in the form handed on for comparison with the detail lines'
    // local times.
    const std::string since = std::string(today) + "T" + std::string(time);
    const auto &contents = m_journal.contents();
    // Counts the unfinished record as a row, just as JournalModel does, so the result fits the
    // table's rows.
    const std::size_t rows = contents.records().size() + (contents.unfinishedRecord() ? 1 : 0);
    return teacher::lessonStartRow(m_pairing, rows, m_journal.recordsAtOpen(), since,
        [this](std::size_t line) { return m_details.localTime(line); });
}

} // namespace teacher
