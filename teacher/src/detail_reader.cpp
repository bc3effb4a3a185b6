// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/detail_reader.h"

#include "teacher/detail_pairing.h"

#include "text/utf8.h"

namespace teacher {

namespace {

// Turns the bytes of a detail journal into records. CsvRowSplitter cuts them into rows of cells
// and hands each to a callback; detailRecordOf() strips the guards from the cells, checks them and
// accepts or refuses the row as a whole. parseDetailJournal() does this for a complete text, while
// the splitter alone can be fed piece by piece. pairWithDetails() then matches the records with
// the journal's.
std::string unguarded(std::string cell)
{
    if (cell.size() >= 2 && cell[0] == '\'') {
        const char next = cell[1];
        // An apostrophe before one of these characters keeps spreadsheets from reading the cell as
        // a formula. So '=1 becomes =1, while 'abc keeps its apostrophe.
        if (next == '=' || next == '+' || next == '-' || next == '@' || next == '\t' || next == '\r')
            cell.erase(0, 1);
    }
    return cell;
}

// Takes one to three digits up to 100, so 007 gives 7 and 101 is refused. The length limit also
// keeps the sum from overflowing.
std::optional<std::uint8_t> percentageOf(const std::string &cell)
{
    if (cell.empty() || cell.size() > 3)
        return std::nullopt;
    int value = 0;
    for (const char c : cell) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 100)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// An empty cell is a valid answer with nothing chosen; no value at all means a malformed cell,
// which makes detailRecordOf() refuse the row. «б+» gives option 1, right; «б» gives option 1,
// wrong.
std::optional<biotest::AnswerGiven> answerOf(std::string_view cell)
{
    // Each letter takes two bytes in UTF-8, so the cell is compared by the letter's size and not
    // by single characters.
    static constexpr std::string_view kLetters[] = {"а", "б", "в", "г"};
    biotest::AnswerGiven answer;
    if (cell.empty())
        return answer;
    for (std::uint8_t option = 0; option < 4; ++option) {
        if (cell.substr(0, kLetters[option].size()) != kLetters[option])
            continue;
        const std::string_view rest = cell.substr(kLetters[option].size());
        if (!rest.empty() && rest != "+")
            return std::nullopt;
        answer.chosen = option;
        answer.right = rest == "+";
        return answer;
    }
    return std::nullopt;
}

} // namespace

std::optional<biotest::DetailRecord> detailRecordOf(std::vector<std::string> cells)
{
    // Checked before the cells are read by their fixed places below.
    if (cells.size() != biotest::kDetailJournalColumns)
        return std::nullopt;
    for (std::string &cell : cells)
        cell = unguarded(std::move(cell));
    biotest::DetailRecord record;
    record.finishedAt = cells[0];
    // detailDate() and detailLocalTime() cut 10 and 19 characters from this text and count on this
    // check.
    if (record.finishedAt.size() < 19 || record.finishedAt[10] != 'T')
        return std::nullopt;
    record.computer = cells[1];
    record.account = cells[2];
    record.studentAndClass = cells[3];
    const auto percentage = percentageOf(cells[4]);
    if (!percentage)
        return std::nullopt;
    record.percentage = *percentage;
    record.fingerprint = cells[5];
    for (std::size_t question = 0; question < biotest::kDetailJournalQuestions; ++question) {
        const auto answer = answerOf(cells[6 + question]);
        if (!answer)
            return std::nullopt;
        record.answers[question] = *answer;
    }
    return record;
}

void CsvRowSplitter::endCell()
{
    m_row.push_back(std::move(m_cell));
    // A moved-from string may hold anything, so it is emptied before the next cell.
    m_cell.clear();
}

// A blank line gives no row, but a line with only a semicolon or an empty pair of quotes does,
// through m_any. The callback may move the cells out, as m_row is cleared right after it.
void CsvRowSplitter::endRow(const RowTaker &row)
{
    if (m_any || !m_cell.empty()) {
        endCell();
        row(m_overlong ? nullptr : &m_row);
    }
    m_row.clear();
    m_cell.clear();
    m_any = false;
    m_overlong = false;
    m_rowBytes = 0;
}

// All state between bytes is in members, so the input may be cut anywhere, even between CR and LF
// or inside a doubled quote.
void CsvRowSplitter::take(std::string_view bytes, const RowTaker &row)
{
    for (const char c : bytes) {
        // The CR has already ended the row; the LF of the pair would otherwise be taken for
        // another line end.
        if (m_afterCr) {
            m_afterCr = false;
            if (c == '\n')
                continue;
        }
        if (m_quoted) {
            // A quote inside a quoted part is held until the next byte: a second quote makes it a
            // literal one, anything else closes the part. Thus "a""b" gives a"b.
            if (!m_quoteSeen) {
                if (c == '"')
                    m_quoteSeen = true;
                else
                    keep(c);
                continue;
            }
            m_quoteSeen = false;
            if (c == '"') {
                keep('"');
                continue;
            }
            m_quoted = false; // the quote closed the quoted part; this byte goes on unquoted
        }
        // A quote opens a quoted part only while the cell is empty; in a"b it is an ordinary
        // character.
        if (c == '"' && m_cell.empty()) {
            m_quoted = true;
            m_any = true;
        } else if (c == ';') {
            endCell();
            m_any = true;
        } else if (c == '\r' || c == '\n') {
            m_afterCr = c == '\r';
            endRow(row);
        } else {
            keep(c);
            m_any = true;
        }
    }
}

// Needed after the last bytes, since a last row without a line end is still waiting. A quote left
// open is closed there.
void CsvRowSplitter::finish(const RowTaker &row)
{
    m_quoted = false;
    m_quoteSeen = false;
    endRow(row);
}

// The limit is for the cells of one row together. Past it the bytes are dropped, and endRow()
// passes null in place of the cells.
void CsvRowSplitter::keep(char c)
{
    if (++m_rowBytes > kMaxRowBytes) {
        m_overlong = true;
        return;
    }
    m_cell += c;
}

bool isDetailHeader(const std::vector<std::string> &cells)
{
    return !cells.empty() && cells[0] == "Окончание теста";
}

DetailContents parseDetailJournal(std::string_view bytes)
{
    if (bytes.substr(0, kit::text::kUtf8ByteOrderMark.size()) == kit::text::kUtf8ByteOrderMark)
        bytes.remove_prefix(kit::text::kUtf8ByteOrderMark.size());
    DetailContents contents;
    bool first = true;
    // Follows the same rules as DetailFile::takeRow(): a header counts only in the first row, and
    // a null or malformed row is counted as refused.
    const auto row = [&contents, &first](std::vector<std::string> *cells) {
        const bool header = first && cells && isDetailHeader(*cells);
        first = false;
        if (header)
            return;
        if (auto record = cells ? detailRecordOf(std::move(*cells)) : std::nullopt)
            contents.records.push_back(std::move(*record));
        else
            ++contents.refusedLines;
    };
    CsvRowSplitter splitter;
    splitter.take(bytes, row);
    splitter.finish(row);
    return contents;
}

// The result has one entry for each record, empty where no detail was paired. The keys are made
// beforehand because the pairing asks for a key in both its backward and its forward walk.
std::vector<std::optional<std::size_t>> pairWithDetails(
    const std::vector<JournalRecord> &records, const std::vector<biotest::DetailRecord> &details)
{
    std::vector<PairingKey> keys;
    keys.reserve(details.size());
    for (const biotest::DetailRecord &detail : details)
        keys.push_back(pairingKeyOf(detail.studentAndClass, detail.percentage));
    DetailPairing pairing;
    pairing.update(records, keys.size(), [&keys](std::size_t detail) { return keys[detail]; });
    std::vector<std::optional<std::size_t>> paired(records.size());
    for (std::size_t record = 0; record < records.size(); ++record)
        paired[record] = pairing.detailOf(record);
    return paired;
}

// The view points into `record` and must not outlive it; the same holds for detailLocalTime().
std::string_view detailDate(const biotest::DetailRecord &record)
{
    return std::string_view(record.finishedAt).substr(0, 10);
}

std::string_view detailLocalTime(const biotest::DetailRecord &record)
{
    return std::string_view(record.finishedAt).substr(0, 19);
}

} // namespace teacher
