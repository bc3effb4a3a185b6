// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/school_class.h"

#include "text/utf8.h"

#include <optional>
#include <vector>

namespace teacher {

namespace {

// Splits a line such as "Иванов 7-а" into the pupil's name and the class. The line is decoded into
// code points and read backwards from its end: blanks, an optional letter, one optional separator,
// then the number, which may be 1 to 11. Both public functions go through the same search, so they
// agree on where the class begins.
constexpr int kHighestClass = 11;

bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\u00A0';
}

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// The capital Cyrillic letter a class letter stands for: Cyrillic ones in
// either case, and the Latin capitals and small letters that look like one.
std::optional<char32_t> classLetter(char32_t c)
{
    // Ё and ё lie outside the two alphabetical ranges and need their own test below.
    if (c >= U'А' && c <= U'Я')
        return c;
    if (c >= U'а' && c <= U'я')
        return c - (U'а' - U'А');
    if (c == U'Ё' || c == U'ё')
        return U'Ё';
    // Small Latin b, h, m and t have no case here, so "7b" yields no class at all.
    switch (c) {
    case U'A':
    case U'a':
        return U'А';
    case U'B':
        return U'В';
    case U'C':
    case U'c':
        return U'С';
    case U'E':
    case U'e':
        return U'Е';
    case U'H':
        return U'Н';
    case U'K':
    case U'k':
        return U'К';
    case U'M':
        return U'М';
    case U'O':
    case U'o':
        return U'О';
    case U'P':
    case U'p':
        return U'Р';
    case U'T':
        return U'Т';
    case U'X':
    case U'x':
        return U'Х';
    default:
        return std::nullopt;
    }
}

// The code points of a text, with the byte each starts at.
struct CodePoints
{
    std::vector<char32_t> points;
    std::vector<std::size_t> starts;
};

// Both vectors get one entry per step, a replacement character standing for what cannot be
// decoded, so an index into one fits the other. The loop needs decodeUtf8 to move pos on at each
// call.
CodePoints codePointsOf(std::string_view text)
{
    CodePoints result;
    std::size_t pos = 0;
    while (pos < text.size()) {
        result.starts.push_back(pos);
        const auto c = kit::text::decodeUtf8(text, pos);
        result.points.push_back(c ? *c : U'\uFFFD');
    }
    return result;
}

// The class at the end of a name line and the byte where it begins.
struct FoundClass
{
    std::string schoolClass;
    std::size_t start = 0;
};

std::optional<FoundClass> findClass(std::string_view nameAndClass)
{
    const CodePoints codePoints = codePointsOf(nameAndClass);
    const std::vector<char32_t> &text = codePoints.points;
    std::size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;

    std::optional<char32_t> letter;
    if (end > 0)
        letter = classLetter(text[end - 1]);
    std::size_t digitsEnd = end;
    if (letter) {
        digitsEnd = end - 1;
        // One blank or hyphen may stand between number and letter: "10 Б" and "10-Б" are read, "10
        // Б" with two blanks is not. Without a letter nothing is skipped here.
        if (digitsEnd > 0 && (isBlank(text[digitsEnd - 1]) || text[digitsEnd - 1] == U'-'))
            --digitsEnd;
    }
    std::size_t digitsStart = digitsEnd;
    // Takes up to three digits, one more than a class may have, so that "123" is seen as too long
    // and not read as 23.
    while (digitsStart > 0 && isDigit(text[digitsStart - 1]) && digitsEnd - digitsStart < 3)
        --digitsStart;
    if (digitsStart == digitsEnd || digitsEnd - digitsStart > 2)
        return std::nullopt;
    if (digitsStart > 0 && isDigit(text[digitsStart - 1]))
        return std::nullopt;

    int number = 0;
    for (std::size_t i = digitsStart; i < digitsEnd; ++i)
        number = number * 10 + static_cast<int>(text[i] - U'0');
    // A leading zero is refused as well: "07" would otherwise pass as 7.
    if (number < 1 || number > kHighestClass || text[digitsStart] == U'0')
        return std::nullopt;

    FoundClass found;
    // Built from the parsed parts, so "7-а", "7 А" and "7a" with a Latin letter all become the
    // same "7А".
    found.schoolClass = std::to_string(number);
    if (letter)
        kit::text::appendUtf8(found.schoolClass, *letter);
    // A byte offset, not an index of code points: in "Иванов 7А" the digit is code point 7 but
    // byte 13.
    found.start = codePoints.starts[digitsStart];
    return found;
}

} // namespace

std::string schoolClassOf(std::string_view nameAndClass)
{
    const std::optional<FoundClass> found = findClass(nameAndClass);
    return found ? found->schoolClass : std::string();
}

// The result is a view into the caller's text and must not outlive it. With no class found the
// whole line is kept, less the spaces and tabs at its end.
std::string_view nameWithoutClass(std::string_view nameAndClass)
{
    const std::optional<FoundClass> found = findClass(nameAndClass);
    std::string_view name = found ? nameAndClass.substr(0, found->start) : nameAndClass;
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    return name;
}

} // namespace teacher
