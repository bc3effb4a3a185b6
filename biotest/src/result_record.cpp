// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/result_record.h"

#include "text/cp1251.h"
#include "text/number_text.h"

#include <algorithm>

namespace biotest {

namespace {

// Builds the bytes of one result record and recognises its caption and percentage lines when a log
// is read back. A record has three lines: name and class together, the caption, and the
// percentage. Entries are therefore flattened to one line before they go in.
constexpr std::string_view kLineEnd = "\r\n";

// A line break typed into a sign-in entry would split the record.
std::string onOneLine(std::string_view text)
{
    std::string line(text);
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

} // namespace

std::string resultRecordBytes(
    std::string_view studentName, std::string_view className, std::uint8_t percentage)
{
    std::string record;
    record += onOneLine(studentName);
    record += onOneLine(className);
    record += kLineEnd;
    record += kPercentageCaption;
    record += kLineEnd;
    record += kit::text::withSignPosition(percentage);
    record += ' ';
    record += kLineEnd;
    // Everything above is joined as UTF-8 and converted once, at the end.
    return kit::text::utf8ToCp1251(record);
}

bool isPercentageCaption(std::string_view line)
{
    return line == kPercentageCaption;
}

std::optional<std::uint8_t> recordPercentage(std::string_view line)
{
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto last = line.find_last_not_of(" \t");
    const std::string_view digits = line.substr(first, last - first + 1);
    // Three digits at most keep the sum below 1000, so it cannot overflow. « 85 » is trimmed to
    // «85» and gives 8, then 8 * 10 + 5 = 85; «101» gets through here but is refused by the limit
    // of 100.
    if (digits.size() > 3)
        return std::nullopt;
    unsigned value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 100)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

} // namespace biotest
