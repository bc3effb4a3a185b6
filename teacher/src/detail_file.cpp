// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/detail_file.h"

#include "text/utf8.h"

#include <algorithm>
#include <utility>

namespace teacher {

// Follows a detail journal on disk and keeps each accepted row as a small Line. refresh() lets
// m_file hand over new bytes, m_rows cuts them into rows, and takeRow() packs each row; cut rows
// wait in m_rows for the next look. Texts that rows can share are stored once in m_texts and named
// by index. record() unpacks a Line again, but without studentAndClass, of which only the hash
// from pairingKeyOf() is kept.
DetailFile::DetailFile(std::filesystem::path path, std::uint64_t maxBytes)
    : m_file(std::move(path), maxBytes)
{
}

// The splitter is replaced too, so that half a row left from the old contents is not joined to the
// first bytes of the new ones.
void DetailFile::restart()
{
    m_rows = CsvRowSplitter();
    m_firstRow = true;
    m_atStart = true;
    m_refused = 0;
    m_lines.clear();
    m_lines.shrink_to_fit();
    m_texts.clear();
    m_textIndex.clear();
}

// The index is the size of m_texts before the insertion, which is where push_back() then puts a
// new text; the map and the vector must therefore grow and be cleared together.
std::uint32_t DetailFile::textIndex(std::string text)
{
    const auto [place, added] =
        m_textIndex.try_emplace(std::move(text), static_cast<std::uint32_t>(m_texts.size()));
    if (added)
        m_texts.push_back(place->first);
    return place->second;
}

void DetailFile::takeRow(std::vector<std::string> *cells)
{
    // Only the first row can be the header; the flag falls even when that row was too long and
    // came as null.
    const bool header = m_firstRow && cells && isDetailHeader(*cells);
    m_firstRow = false;
    if (header)
        return;
    std::optional<biotest::DetailRecord> record = cells ? detailRecordOf(std::move(*cells)) : std::nullopt;
    if (!record) {
        ++m_refused;
        return;
    }
    Line line;
    const PairingKey key = pairingKeyOf(record->studentAndClass, record->percentage);
    line.name = key.name;
    line.percentage = key.percentage;
    std::copy_n(record->finishedAt.begin(), line.localTime.size(), line.localTime.begin());
    // finishedAt is split at localTime.size(): the front stays in the line, the rest becomes a
    // shared text, and record() joins them again.
    line.zone = textIndex(record->finishedAt.substr(line.localTime.size()));
    line.computer = textIndex(std::move(record->computer));
    line.account = textIndex(std::move(record->account));
    line.fingerprint = textIndex(std::move(record->fingerprint));
    for (std::size_t q = 0; q < record->answers.size(); ++q) {
        const biotest::AnswerGiven &answer = record->answers[q];
        const auto nibble = !answer.chosen
            ? kNoAnswer
            : static_cast<std::uint8_t>(*answer.chosen + (answer.right ? kRight : 0));
        // Two answers share a byte, the even question in the low half: question 5 goes to byte 2,
        // shifted by 4. The OR needs that half to be zero beforehand.
        line.answers[q / 2] = static_cast<std::uint8_t>(line.answers[q / 2] | (nibble << (q % 2 * 4)));
    }
    m_lines.push_back(line);
}

DetailFile::Look DetailFile::refresh(std::uint64_t budget)
{
    Look look;
    const auto takeRow = [this](std::vector<std::string> *cells) { this->takeRow(cells); };
    const FileLook file = m_file.look(
        budget,
        [this](std::uint64_t size) {
            restart();
            // Lines are some 150 bytes: room made at once is not moved again.
            m_lines.reserve(static_cast<std::size_t>(size / 140));
        },
        [this, &takeRow](std::string_view bytes) {
            // The byte order mark is looked for only in the first bytes after a restart; left in,
            // it would become part of the first cell and isDetailHeader() would not match.
            if (m_atStart && !bytes.empty()) {
                m_atStart = false;
                if (bytes.substr(0, kit::text::kUtf8ByteOrderMark.size()) == kit::text::kUtf8ByteOrderMark)
                    bytes.remove_prefix(kit::text::kUtf8ByteOrderMark.size());
            }
            m_rows.take(bytes, takeRow);
        });
    const bool present = file.kind == FileLook::Kind::Unchanged || file.kind == FileLook::Kind::Appended
        || file.kind == FileLook::Kind::ReadWhole;
    // When the file can no longer be read, its lines go and m_file forgets its place, so the next
    // good look starts from the beginning. With nothing held before, no change is reported.
    if (!present && (m_present || !m_lines.empty())) {
        m_file.forget();
        restart();
        look.changed = true;
        look.readWhole = true;
    }
    m_present = present;
    look.more = file.more;
    if (file.kind == FileLook::Kind::ReadWhole) {
        look.readWhole = true;
        look.changed = true;
    } else if (file.kind == FileLook::Kind::Appended)
        look.changed = true;
    return look;
}

std::string_view DetailFile::localTime(std::size_t line) const
{
    return std::string_view(m_lines[line].localTime.data(), m_lines[line].localTime.size());
}

biotest::DetailRecord DetailFile::record(std::size_t index) const
{
    const Line &line = m_lines[index];
    biotest::DetailRecord record;
    record.finishedAt = std::string(localTime(index)) + m_texts[line.zone];
    record.computer = m_texts[line.computer];
    record.account = m_texts[line.account];
    record.percentage = line.percentage;
    record.fingerprint = m_texts[line.fingerprint];
    for (std::size_t q = 0; q < record.answers.size(); ++q) {
        const auto answer = static_cast<std::uint8_t>((line.answers[q / 2] >> (q % 2 * 4)) & 0xF);
        // kNoAnswer leaves the answer as a new record has it; otherwise the bits below kRight are
        // the option and kRight itself tells a right answer.
        if (answer != kNoAnswer)
            record.answers[q] = {static_cast<std::uint8_t>(answer & (kRight - 1)), (answer & kRight) != 0};
    }
    return record;
}

} // namespace teacher
