// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "credits_window.h"
#include "instruction_window.h"
#include "labelling/board_slot.h"
#include "labelling/labelling_board.h"
#include "platform/window.h"
#include "platform/windowslot.h"

#include <array>
#include <optional>

namespace kit {
class CommandButton;
class Label;
} // namespace kit

namespace labelling {

// The labelling `Form1`: the anatomy picture in `Image1` with the eight
// coloured lines, the drop boxes on the left, the name column on the right,
// "ПРОВЕРКА" (`Command1`) and the result line `Label11`. The window owns the
// LabellingBoard and only turns drops and clicks into calls on it, copying
// the board's texts back onto the labels.
class LabellingWindow : public kit::Window
{
public:
    LabellingWindow();

private:
    struct RowLabels
    {
        kit::Label *box = nullptr;
        kit::Label *name = nullptr;
    };

    void addRowLabels();
    void addArrows();
    void stackControls();
    void orderTabStops();
    void showInstruction();
    void showCredits();

    void dropOnBox(int row, kit::Label *source);
    void runCheck();
    // Copies a slot's text from the board onto its label.
    void showSlot(BoardSlot slot);

    std::optional<BoardSlot> slotOf(const kit::Label *label) const;
    kit::Label *labelOf(BoardSlot slot) const;
    QString textOf(BoardSlot slot) const;

    LabellingBoard m_board;

    std::array<RowLabels, LabellingBoard::kRowCount> m_rowLabels;
    kit::Label *m_resultLine;
    kit::CommandButton *m_checkButton;
    // Whether «ПРОВЕРКА» has been pressed.
    bool m_checked = false;

    kit::WindowSlot<InstructionWindow> m_instructionWindow;
    kit::WindowSlot<CreditsWindow> m_creditsWindow;
};

} // namespace labelling
