// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/pupils.h"

#include "teacher/school_class.h"

#include "text/utf8.h"

namespace teacher {

namespace {

// Decides which records belong to the same pupil and keeps each pupil's rows, last attempt and
// best attempt. A record's name is folded, so that case, spaces, hyphens and ё do not matter, and
// joined with its class into a key. PupilIndex::add() maps that key to a pupil number, and the
// other methods look up by row or by pupil.
bool leftOutInMatching(char32_t c)
{
    switch (c) {
    case U' ':
    case U'\t':
    case U'\u00A0': // no-break space
    case U'-':
    case U'\u2010': // hyphen
    case U'\u2011': // no-break hyphen
    case U'\u2013': // en dash, which editors put for a typed hyphen
        return true;
    default:
        return false;
    }
}

// Ё lies outside the range А to Я, so it needs its own case. Letters other than Russian and basic
// Latin stay as they are.
char32_t folded(char32_t c)
{
    if (c >= U'А' && c <= U'Я')
        return c + (U'а' - U'А');
    if (c == U'Ё' || c == U'ё')
        return U'е';
    if (c >= U'A' && c <= U'Z')
        return c + (U'a' - U'A');
    return c;
}

} // namespace

std::string foldForMatching(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = kit::text::decodeUtf8(text, pos);
        const char32_t point = c ? *c : U'\uFFFD';
        if (!leftOutInMatching(point))
            kit::text::appendUtf8(result, folded(point));
    }
    return result;
}

std::string pupilKey(const JournalRecord &record)
{
    // The class in its one form after a separator no folded name holds.
    return foldForMatching(nameWithoutClass(record.nameAndClass)) + '\n' + record.schoolClass;
}

// The row number is the count of rows added before, so records must be added in table order. On
// equal percentages the later row becomes the best: 80, 90, 90 gives the third.
std::size_t PupilIndex::add(const JournalRecord &record)
{
    const std::size_t row = m_pupilOfRow.size();
    // A known key keeps its pupil number; a new one gets the next, which is the place of the entry
    // appended below.
    const auto [place, isNew] = m_byKey.try_emplace(pupilKey(record), m_pupils.size());
    if (isNew)
        m_pupils.emplace_back();
    Pupil &pupil = m_pupils[place->second];
    if (pupil.rows.empty() || record.percentage >= pupil.bestPercentage) {
        pupil.bestRow = row;
        pupil.bestPercentage = record.percentage;
    }
    pupil.rows.push_back(row);
    m_pupilOfRow.push_back(place->second);
    return place->second;
}

void PupilIndex::reserve(std::size_t rows)
{
    // There are at most as many pupils as rows, so one number serves all three.
    m_byKey.reserve(rows);
    m_pupils.reserve(rows);
    m_pupilOfRow.reserve(rows);
}

void PupilIndex::clear()
{
    m_byKey.clear();
    m_pupils.clear();
    m_pupilOfRow.clear();
}

// A pupil is created together with its first row, so back() has a row to return; at() throws for
// an unknown pupil number.
std::size_t PupilIndex::chosenRow(std::size_t pupil, AttemptChoice choice) const
{
    const Pupil &p = m_pupils.at(pupil);
    return choice == AttemptChoice::Best ? p.bestRow : p.rows.back();
}

bool PupilIndex::isChosen(std::size_t row, AttemptChoice choice) const
{
    return chosenRow(pupilOf(row), choice) == row;
}

} // namespace teacher
