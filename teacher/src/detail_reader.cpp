// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/detail_reader.h"

#include "teacher/pupils.h"

#include "biotest/read_only_file.h"

#include "text/utf8.h"

namespace teacher {

namespace {

// Splits the bytes into rows of cells; a quoted cell may hold `;`, quotes
// doubled and line ends.
std::vector<std::vector<std::string>> csvRows(std::string_view bytes)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    bool any = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"')
                quoted = false;
            else
                cell += c;
            continue;
        }
        if (c == '"' && cell.empty()) {
            quoted = true;
            any = true;
        } else if (c == ';') {
            row.push_back(std::move(cell));
            cell.clear();
            any = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            if (any || !cell.empty()) {
                row.push_back(std::move(cell));
                rows.push_back(std::move(row));
            }
            row.clear();
            cell.clear();
            any = false;
        } else {
            cell += c;
            any = true;
        }
    }
    if (any || !cell.empty()) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string unguarded(std::string cell)
{
    if (cell.size() >= 2 && cell[0] == '\'') {
        const char next = cell[1];
        if (next == '=' || next == '+' || next == '-' || next == '@' || next == '\t' || next == '\r')
            cell.erase(0, 1);
    }
    return cell;
}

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

std::optional<biotest::AnswerGiven> answerOf(std::string_view cell)
{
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

std::optional<biotest::DetailRecord> recordOf(std::vector<std::string> cells)
{
    if (cells.size() != biotest::kDetailJournalColumns)
        return std::nullopt;
    for (std::string &cell : cells)
        cell = unguarded(std::move(cell));
    biotest::DetailRecord record;
    record.finishedAt = cells[0];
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

bool sameName(std::string_view logName, std::string_view detailName)
{
    if (logName.find('?') != std::string_view::npos)
        return true; // t2.txt could not hold some character of it
    return foldForMatching(logName) == foldForMatching(detailName);
}

} // namespace

DetailContents parseDetailJournal(std::string_view bytes)
{
    if (bytes.substr(0, kit::text::kUtf8ByteOrderMark.size()) == kit::text::kUtf8ByteOrderMark)
        bytes.remove_prefix(kit::text::kUtf8ByteOrderMark.size());
    DetailContents contents;
    bool first = true;
    for (std::vector<std::string> &cells : csvRows(bytes)) {
        const bool header = first && !cells.empty() && cells[0] == "Окончание теста";
        first = false;
        if (header)
            continue;
        if (auto record = recordOf(std::move(cells)))
            contents.records.push_back(std::move(*record));
        else
            ++contents.refusedLines;
    }
    return contents;
}

std::optional<DetailContents> readDetailJournal(const std::filesystem::path &path, std::uint64_t maxBytes)
{
    const std::optional<std::string> bytes = biotest::readWholeFile(path, maxBytes);
    if (!bytes)
        return std::nullopt;
    return parseDetailJournal(*bytes);
}

std::vector<std::optional<std::size_t>> pairWithDetails(
    const std::vector<JournalRecord> &records, const std::vector<biotest::DetailRecord> &details)
{
    std::vector<std::optional<std::size_t>> paired(records.size());
    std::size_t r = records.size();
    std::size_t d = details.size();
    while (r > 0 && d > 0 && records[r - 1].percentage == details[d - 1].percentage
        && sameName(records[r - 1].nameAndClass, details[d - 1].studentAndClass)) {
        --r;
        --d;
        paired[r] = d;
    }
    return paired;
}

std::string_view detailDate(const biotest::DetailRecord &record)
{
    return std::string_view(record.finishedAt).substr(0, 10);
}

std::string_view detailLocalTime(const biotest::DetailRecord &record)
{
    return std::string_view(record.finishedAt).substr(0, 19);
}

} // namespace teacher
