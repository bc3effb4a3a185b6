// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/journal_entry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace teacher {

// A text as it is matched, not as it is shown: letters in small case, «ё»
// as «е», blanks and hyphens left out, so that «Семён» finds «Семен» and
// «Римский Корсаков» finds «Римский-Корсаков». UTF-8 in and out.
std::string foldForMatching(std::string_view text);

// Who a record is of: the folded name without its class, and the class.
// Two records of one key are two attempts of one pupil.
std::string pupilKey(const JournalRecord &record);

// Which of a pupil's attempts stands for the pupil: the latest, or the one
// with the highest percentage (of equal ones the latest).
enum class AttemptChoice { Last, Best };

// The records of a journal grouped into pupils as they come. Records are
// added in the order of their rows, from 0; adding one costs the same
// however many came before.
class PupilIndex
{
public:
    // Adds the record of the next row; the number of its pupil.
    std::size_t add(const JournalRecord &record);
    void clear();
    // Makes room for `rows` records at once (see JournalParser::reserveFor).
    void reserve(std::size_t rows);

    std::size_t pupilCount() const noexcept { return m_pupils.size(); }
    std::size_t rowCount() const noexcept { return m_pupilOfRow.size(); }
    std::size_t pupilOf(std::size_t row) const { return m_pupilOfRow.at(row); }
    // The rows of a pupil's attempts, in file order.
    const std::vector<std::size_t> &rowsOf(std::size_t pupil) const { return m_pupils.at(pupil).rows; }
    std::size_t chosenRow(std::size_t pupil, AttemptChoice choice) const;
    bool isChosen(std::size_t row, AttemptChoice choice) const;

private:
    struct Pupil
    {
        std::vector<std::size_t> rows;
        std::size_t bestRow = 0;
        std::uint8_t bestPercentage = 0;
    };
    std::unordered_map<std::string, std::size_t> m_byKey;
    std::vector<Pupil> m_pupils;
    std::vector<std::size_t> m_pupilOfRow;
};

} // namespace teacher
