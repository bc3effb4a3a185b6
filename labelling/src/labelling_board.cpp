// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labelling/labelling_board.h"

#include "text/number_text.h"

#include <cassert>

namespace labelling {
namespace {

// Keeps the board's texts, locks and running error total, and applies the rules of the exercise to
// them. A drop passes canDrag and canDrop, which screen the rows through isRow before indexOf
// turns them into array indexes; textOf relies on that screening. A check overwrites the name
// labels first and then compares the boxes with them.
constexpr std::string_view kHeart = "СЕРДЦЕ";
constexpr std::string_view kLiver = "ПЕЧЕНЬ";
constexpr std::string_view kLungs = "ЛЕГКИЕ";
constexpr std::string_view kPancreas = "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА";
constexpr std::string_view kStomach = "ЖЕЛУДОК";
constexpr std::string_view kIntestine = "ТОНКИЙ И ТОЛСТЫЙ КИШЕЧНИК";
constexpr std::string_view kBladder = "МОЧЕВОЙ ПУЗЫРЬ";
constexpr std::string_view kKidneys = "ПОЧКИ";

struct RowNames
{
    std::string_view initialName;
    std::string_view key;
};

// A fixed arrangement, the same at every start: each key stands once among the
// initial names, and no row starts with its own key.
constexpr std::array<RowNames, LabellingBoard::kRowCount> kRowNames{{
    {kLungs, kHeart},
    {kPancreas, kLiver},
    {kLiver, kLungs},
    {kBladder, kPancreas},
    {kHeart, kStomach},
    {kKidneys, kIntestine},
    {kIntestine, kBladder},
    {kStomach, kKidneys},
}};

bool isRow(int row)
{
    const bool inRange = row >= 1 && row <= LabellingBoard::kRowCount;
    assert(inRange && "board rows are numbered 1 to 8");
    return inRange;
}

std::size_t indexOf(int row)
{
    return static_cast<std::size_t>(row - 1);
}

// The getters return references, so a bad row needs a string that outlives the call.
const std::string &emptyText()
{
    static const std::string empty;
    return empty;
}

const char *suffixFor(std::uint8_t count)
{
    // The whole number decides, so 21 fails both tests and takes " ОШИБОК", as 5 does.
    if (count == 1)
        return " ОШИБКУ";
    if (count >= 2 && count <= 4)
        return " ОШИБКИ";
    return " ОШИБОК";
}

} // namespace

LabellingBoard::LabellingBoard()
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].nameText = std::string(kRowNames[i].initialName);
}

bool LabellingBoard::canDrag(BoardSlot source) const
{
    if (!isRow(source.row))
        return false;
    switch (source.kind) {
    case SlotKind::Box:
        return !m_rows[indexOf(source.row)].boxLocked;
    case SlotKind::Name:
        return true;
    }
    // Reached only if kind holds a value that is none of the enumerators.
    return false;
}

bool LabellingBoard::canDrop(int row) const
{
    return isRow(row) && !m_rows[indexOf(row)].boxLocked;
}

void LabellingBoard::drop(BoardSlot source, int targetRow)
{
    // Past this point both rows are in range, which the unchecked indexing below depends on.
    if (!canDrag(source) || !canDrop(targetRow))
        return;
    Row &target = m_rows[indexOf(targetRow)];
    // When a box is dropped onto itself, this is the same string as target.boxText.
    std::string &sourceText = textOf(source);
    // The source is emptied after the copy, so a box dropped onto itself ends
    // empty.
    target.boxText = sourceText;
    sourceText.clear();
    // The lock does not depend on the text: dropping an emptied name or an open box also closes
    // the target.
    target.boxLocked = true;
}

std::string LabellingBoard::check()
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].nameText = std::string(kRowNames[i].key);
    // Must follow the loop above, because nameText now holds the key; earlier, the boxes would be
    // compared with whatever names were left in the labels.
    for (const Row &row : m_rows) {
        // The limit is tested for each row, so the count climbs to exactly 255 and stops: from
        // 252, seven mismatches add three. Without the test the eight-bit counter would wrap to 0.
        if (row.boxText != row.nameText && m_errorCount < kMaxErrorCount)
            ++m_errorCount;
    }
    return resultPhrase(m_errorCount);
}

std::string LabellingBoard::resultPhrase(std::uint8_t count)
{
    return "ВЫ ДОПУСТИЛИ " + kit::text::withSignPosition(count) + suffixFor(count);
}

const std::string &LabellingBoard::boxText(int row) const
{
    return isRow(row) ? m_rows[indexOf(row)].boxText : emptyText();
}

bool LabellingBoard::boxLocked(int row) const
{
    return !isRow(row) || m_rows[indexOf(row)].boxLocked;
}

const std::string &LabellingBoard::nameText(int row) const
{
    return isRow(row) ? m_rows[indexOf(row)].nameText : emptyText();
}

std::string_view LabellingBoard::key(int row)
{
    return isRow(row) ? kRowNames[indexOf(row)].key : std::string_view{};
}

std::string &LabellingBoard::textOf(BoardSlot slot)
{
    Row &row = m_rows[indexOf(slot.row)];
    return slot.kind == SlotKind::Box ? row.boxText : row.nameText;
}

} // namespace labelling
