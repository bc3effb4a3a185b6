// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "labelling/board_slot.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace labelling {

// The state and rules of the labelling exercise: eight rows, each with a drop
// box that takes exactly one drop and a name label; a check that writes the
// key into the name labels and adds the mismatched boxes to an error counter
// that is never reset.
//
// Rows are numbered 1 to 8. A row outside that range is a caller's mistake:
// debug builds stop at an assertion; release builds treat it as a locked,
// empty row, so it can be neither dragged from nor dropped onto, and its texts
// (key included) read as empty.
class LabellingBoard
{
public:
    static constexpr int kRowCount = 8;
    // The counter is eight bits wide; a check that would pass this stays here.
    static constexpr std::uint8_t kMaxErrorCount = 255;

    LabellingBoard();

    // True unless the slot is a locked box. Name labels can always be dragged,
    // empty or not; an open box can be dragged although it is always empty.
    [[nodiscard]] bool canDrag(BoardSlot source) const;
    // True unless the row's box is locked.
    [[nodiscard]] bool canDrop(int row) const;

    // Copies the source's text onto the target box, empties the source and
    // locks the target, in that order: a box dropped onto itself ends empty and
    // locked. Does nothing if canDrag(source) or canDrop(targetRow) refuses.
    void drop(BoardSlot source, int targetRow);

    // Writes every row's key into its name label, adds one error for each row
    // whose box text differs from the key (exact comparison; an empty box is
    // always wrong) and returns resultPhrase(errorCount()). Boxes are left as
    // they are, so a repeated check counts the same mismatches again.
    std::string check();

    // "ВЫ ДОПУСТИЛИ " + blank + count + suffix, the suffix agreeing with the
    // whole count (not its last digits).
    [[nodiscard]] static std::string resultPhrase(std::uint8_t count);

    [[nodiscard]] const std::string &boxText(int row) const;
    [[nodiscard]] bool boxLocked(int row) const;
    [[nodiscard]] const std::string &nameText(int row) const;
    // The name of the organ at the far end of the row's line.
    [[nodiscard]] static std::string_view key(int row);
    // The mismatches of every check so far, the count check()'s phrase tells.
    [[nodiscard]] std::uint8_t errorCount() const { return m_errorCount; }

private:
    struct Row
    {
        std::string boxText;
        bool boxLocked = false;
        std::string nameText;
    };

    std::string &textOf(BoardSlot slot);

    std::array<Row, kRowCount> m_rows;
    std::uint8_t m_errorCount = 0;
};

} // namespace labelling
