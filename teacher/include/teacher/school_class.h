// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace teacher {

// The class a pupil typed at the end of the name line of a result ("Иванов
// Пётр7Б", "Петрова Анна 10 А", "Сидоров 5а", "Орлова Дарья8"): a number
// from 1 to 11, optionally followed by one letter (a blank or a hyphen may
// stand between them), at the end of the line and not glued to other digits.
// The test writes the class straight after the name, so a number glued to
// the name counts as well. The class comes back in one form, the number and
// the capital letter with nothing between ("10А"), so that the ways one
// class is typed fall together; Latin letters that look like Cyrillic ones
// ("7A") count as those. Empty when the line does not end in a class.
std::string schoolClassOf(std::string_view nameAndClass);

// The name line without the class at its end (and the blanks before it):
// the pupil's name as typed.
std::string_view nameWithoutClass(std::string_view nameAndClass);

} // namespace teacher
