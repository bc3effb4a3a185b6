// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/csv_table.h"

#include "biotest/grading.h"

#include "text/utf8.h"

#include <string_view>

namespace teacher {

namespace {

// Turns journal records into a semicolon-separated table: csvTable writes a byte order mark, a
// header row and a row per record, passing its text fields through cell. There a leading =, +, -,
// @ or tab first gets an apostrophe, so that a spreadsheet does not take it for a formula; then a
// field holding a separator, quote or line break is quoted.
std::string cell(std::string_view text)
{
    std::string value(text);
    if (!value.empty()
        && (value[0] == '=' || value[0] == '+' || value[0] == '-' || value[0] == '@' || value[0] == '\t'))
        value.insert(0, "'");
    if (value.find_first_of(";\"\r\n") == std::string::npos)
        return value;
    std::string quoted = "\"";
    for (const char c : value) {
        // A quote inside is doubled: a"b becomes "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::string csvTable(const std::vector<const JournalRecord *> &records, std::size_t lessonStart)
{
    std::string csv(kit::text::kUtf8ByteOrderMark);
    csv += "№;Ученик и класс;Класс;Процент;Оценка;Отметка;За этот урок\r\n";
    for (const JournalRecord *record : records) {
        csv += std::to_string(record->number) + ";" + cell(record->nameAndClass) + ";"
            + cell(record->schoolClass) + ";" + std::to_string(record->percentage) + ";"
            + cell(biotest::gradeWord(record->grade)) + ";"
            + std::to_string(biotest::markFor(record->percentage)) + ";"
            + (record->number > lessonStart ? "да" : "") + "\r\n";
    }
    return csv;
}

} // namespace teacher
