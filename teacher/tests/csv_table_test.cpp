// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/csv_table.h"

#include <gtest/gtest.h>

namespace {

// Compares the exported table byte for byte, then checks names that a spreadsheet would calculate.
// Records are built by hand, without a log. The second argument of csvTable() is a record number:
// records after it are marked «да» as this lesson's.
teacher::JournalRecord result(std::size_t number, std::string name, std::string schoolClass,
    std::uint8_t percentage, std::string_view grade)
{
    teacher::JournalRecord record;
    record.number = number;
    record.nameAndClass = std::move(name);
    record.schoolClass = std::move(schoolClass);
    record.percentage = percentage;
    record.grade = grade;
    return record;
}

// With 1 passed, record 2 gets «да». Its name is quoted for the semicolon, its inner quotes are
// doubled, and the space after «Отлично» is dropped.
TEST(CsvTable, IsUtf8WithAByteOrderMarkSemicolonsAndCrLf)
{
    const auto a = result(1, "Иванов Пётр7Б", "7Б", 85, "Хорошо");
    const auto b = result(2, "Орлова; Анна \"Аня\"", "", 100, "Отлично ");
    EXPECT_EQ(teacher::csvTable({&a, &b}, 1),
        "\xEF\xBB\xBF"
        "№;Ученик и класс;Класс;Процент;Оценка;Отметка;За этот урок\r\n"
        "1;Иванов Пётр7Б;7Б;85;Хорошо;4;\r\n"
        "2;\"Орлова; Анна \"\"Аня\"\"\";;100;Отлично;5;да\r\n");
}

// What a pupil typed as a name must not become a formula in the spreadsheet.
TEST(CsvTable, ANameThatLooksLikeAFormulaStaysText)
{
    for (const std::string name : {"=1+1", "+7", "-3", "@SUM(A1)"}) {
        const auto a = result(1, name, "", 0, "Неудовлетворительно");
        EXPECT_NE(teacher::csvTable({&a}, 1).find(";'" + name + ";"), std::string::npos) << name;
    }
}

} // namespace
