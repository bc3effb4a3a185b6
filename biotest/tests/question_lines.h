// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/question_record.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace biotest {

// Lets test failures show the records that differ.
inline void PrintTo(const QuestionRecord &record, std::ostream *out)
{
    *out << "{\"" << record.prompt << "\"";
    for (const std::string &option : record.options)
        *out << ", \"" << option << "\"";
    *out << ", " << static_cast<int>(record.rightIndex) << "}";
}

} // namespace biotest

namespace biotest::tests {

// Record k (1-based) of a made-up question file; its right option moves
// through 0..3 so that every position is used.
inline QuestionRecord madeUpRecord(std::size_t k)
{
    const std::string n = std::to_string(k);
    QuestionRecord record;
    record.prompt = "Вопрос " + n + ": что делает лягушка?";
    record.options = {
        "а) ответ " + n + ".1", "б) ответ " + n + ".2", "в) ответ " + n + ".3", "г) ответ " + n + ".4"};
    record.rightIndex = static_cast<std::uint8_t>((k * 3) % 4);
    return record;
}

// The six lines of a record as the file holds them.
inline std::vector<std::string> linesOf(const QuestionRecord &record)
{
    return {record.prompt, record.options[0], record.options[1], record.options[2], record.options[3],
        std::to_string(record.rightIndex)};
}

inline std::vector<QuestionRecord> madeUpRecords(std::size_t count)
{
    std::vector<QuestionRecord> records;
    for (std::size_t k = 1; k <= count; ++k)
        records.push_back(madeUpRecord(k));
    return records;
}

inline std::vector<std::string> linesOf(const std::vector<QuestionRecord> &records)
{
    std::vector<std::string> lines;
    for (const QuestionRecord &record : records) {
        const auto recordLines = linesOf(record);
        lines.insert(lines.end(), recordLines.begin(), recordLines.end());
    }
    return lines;
}

// The lines joined with `terminator`, which also ends the last line unless
// `endLastLine` is false.
inline std::string joined(
    const std::vector<std::string> &lines, std::string_view terminator = "\r\n", bool endLastLine = true)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || endLastLine)
            text += terminator;
    }
    return text;
}

} // namespace biotest::tests
