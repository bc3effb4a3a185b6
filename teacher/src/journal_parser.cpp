// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/journal_parser.h"

#include "teacher/school_class.h"

#include "biotest/grading.h"
#include "biotest/leading_lines.h"
#include "biotest/result_record.h"

#include "text/cp1251.h"
#include "text/utf8.h"

#include <optional>

namespace teacher {

namespace {

// Damaged lines quoted in an excerpt, and the characters shown of each.
constexpr std::size_t kExcerptLines = 3;
constexpr std::size_t kExcerptCharacters = 40;

// UTF-8 when the bytes are, Windows-1251 otherwise. A line cut at
// kMaxLineBytes may end inside a UTF-8 sequence, which is then left out.
std::string textOf(std::string_view bytes, bool cut)
{
    for (std::size_t drop = 0; drop <= (cut ? 3u : 0u) && drop < bytes.size(); ++drop)
        if (kit::text::isValidUtf8(bytes.substr(0, bytes.size() - drop)))
            return std::string(bytes.substr(0, bytes.size() - drop));
    return kit::text::cp1251ToUtf8(bytes);
}

std::string excerptOf(const std::string &text)
{
    std::string shown;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = kit::text::decodeUtf8(text, pos);
        kit::text::appendUtf8(shown, !c || *c < 0x20 ? U'\uFFFD' : *c);
    }
    const std::string start = kit::text::utf8Prefix(shown, kExcerptCharacters);
    return start.size() < shown.size() ? start + "…" : start;
}

void addToRun(DamagedLines &run, std::size_t line, const std::string &text, bool notText)
{
    run.lastLine = line;
    if (notText)
        run.kind = DamageKind::NotText;
    if (run.excerpt.size() < kExcerptLines)
        run.excerpt.push_back(excerptOf(text));
}

} // namespace

void JournalParser::reserveFor(std::uint64_t bytes)
{
    // A record is three lines of at least 30 bytes together; untouched, the
    // room costs no memory.
    m_records.reserve(static_cast<std::size_t>(bytes / 30));
}

void JournalParser::take(std::string_view bytes)
{
    for (const char c : bytes) {
        switch (m_splitter.take(c)) {
        case kit::text::LineSplitter::Step::LineEnd:
            endLine();
            break;
        case kit::text::LineSplitter::Step::Skipped:
            break;
        case kit::text::LineSplitter::Step::Content:
            if (biotest::isForeignControl(c))
                m_lineNotText = true;
            if (m_line.size() < kMaxLineBytes)
                m_line += c;
            break;
        }
    }
}

void JournalParser::endLine()
{
    m_held.push_back({++m_lineCount, textOf(m_line, m_line.size() >= kMaxLineBytes), m_lineNotText});
    m_line.clear();
    m_lineNotText = false;
    decide();
}

// A held line that cannot start a record (not text, or not followed by the
// percentage line) is damaged at once; three lines in hand either are a
// record, or the first of them is damaged and the next ones wait.
void JournalParser::decide()
{
    while (!m_held.empty()) {
        const bool cannotStart =
            m_held[0].notText || (m_held.size() >= 2 && !biotest::isPercentageCaption(m_held[1].text));
        if (cannotStart) {
            markDamaged(m_held[0]);
            m_held.pop_front();
        } else if (m_held.size() < 3) {
            return;
        } else if (auto record = recordOf(m_held[0], m_held[1], m_held[2])) {
            m_records.push_back(std::move(*record));
            m_held.erase(m_held.begin(), m_held.begin() + 3);
        } else {
            markDamaged(m_held[0]);
            m_held.pop_front();
        }
    }
}

std::optional<JournalRecord> JournalParser::recordOf(
    const Line &name, const Line &percent, const Line &value) const
{
    if (name.notText || !biotest::isPercentageCaption(percent.text))
        return std::nullopt;
    const std::optional<std::uint8_t> percentage = biotest::recordPercentage(value.text);
    if (!percentage)
        return std::nullopt;
    JournalRecord record;
    record.number = m_records.size() + 1;
    record.firstLine = name.number;
    record.nameAndClass = name.text;
    record.schoolClass = schoolClassOf(name.text);
    record.percentage = *percentage;
    record.grade = biotest::gradeFor(*percentage);
    return record;
}

std::optional<JournalRecord> JournalParser::unfinishedRecord() const
{
    if (m_held.size() != 2 || !m_splitter.lineOpen())
        return std::nullopt;
    return recordOf(m_held[0], m_held[1],
        {m_lineCount + 1, textOf(m_line, m_line.size() >= kMaxLineBytes), m_lineNotText});
}

void JournalParser::markDamaged(const Line &line)
{
    if (m_damaged.empty() || m_damaged.back().lastLine + 1 != line.number) {
        DamagedLines run;
        run.firstLine = line.number;
        m_damaged.push_back(run);
    }
    addToRun(m_damaged.back(), line.number, line.text, line.notText);
}

std::optional<DamagedLines> JournalParser::unfinished() const
{
    if ((m_held.empty() && !m_splitter.lineOpen()) || unfinishedRecord())
        return std::nullopt;
    DamagedLines run;
    run.kind = DamageKind::Unfinished;
    run.firstLine = m_held.empty() ? m_lineCount + 1 : m_held.front().number;
    for (const Line &line : m_held)
        addToRun(run, line.number, line.text, false);
    if (m_splitter.lineOpen())
        addToRun(run, m_lineCount + 1, textOf(m_line, m_line.size() >= kMaxLineBytes), false);
    return run;
}

} // namespace teacher
