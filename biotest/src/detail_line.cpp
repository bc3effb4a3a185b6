// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// One line of the detail journal, every cell as a spreadsheet reads it back.

#include "biotest/detail_journal.h"

#include "text/utf8.h"

#include <stdexcept>
#include <string>

namespace biotest {

namespace {

constexpr char kSeparator = ';';
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD"; // U+FFFD
// The options' letters in UTF-8, in the order of the options.
constexpr std::array<std::string_view, 4> kOptionLetters = {"а", "б", "в", "г"};

std::string asUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        if (kit::text::decodeUtf8(bytes, pos))
            text.append(bytes.substr(start, pos - start));
        else
            text.append(kReplacementCharacter);
    }
    return text;
}

// A spreadsheet takes a cell starting with one of these for a formula (a
// tab or a CR may go before one, and is dropped when the cell is read).
bool looksLikeAFormula(std::string_view text)
{
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

bool needsQuotes(std::string_view text)
{
    return text.find_first_of(";\"\r\n") != std::string_view::npos;
}

void appendCell(std::string &line, std::string_view bytes)
{
    std::string text = asUtf8(bytes);
    if (looksLikeAFormula(text))
        text.insert(0, 1, '\'');
    if (!needsQuotes(text)) {
        line += text;
        return;
    }
    line += '"';
    for (const char c : text) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

std::string answerCell(const AnswerGiven &answer, std::size_t question)
{
    if (!answer.chosen) {
        if (answer.right)
            throw std::logic_error(
                "question " + std::to_string(question) + " marked right with no option chosen");
        return {};
    }
    if (*answer.chosen >= kOptionLetters.size())
        throw std::logic_error(
            "question " + std::to_string(question) + ": no option " + std::to_string(*answer.chosen));
    std::string cell(kOptionLetters[*answer.chosen]);
    if (answer.right)
        cell += '+';
    return cell;
}

} // namespace

std::string detailLine(const DetailRecord &record)
{
    if (record.percentage > 100)
        throw std::logic_error("percentage " + std::to_string(record.percentage) + " above 100");
    std::string line;
    bool first = true;
    const auto cell = [&line, &first](std::string_view text) {
        if (!first)
            line += kSeparator;
        first = false;
        appendCell(line, text);
    };
    cell(record.finishedAt);
    cell(record.computer);
    cell(record.account);
    cell(record.studentAndClass);
    cell(std::to_string(record.percentage));
    cell(record.fingerprint);
    for (std::size_t i = 0; i < record.answers.size(); ++i)
        cell(answerCell(record.answers[i], i + 1));
    line += kLineEnd;
    return line;
}

} // namespace biotest
