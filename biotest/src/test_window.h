// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/frame_colour_sequence.h"
#include "biotest/keeper_client.h"

#include "platform/window.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kit {
class CommandButton;
class Frame;
class Label;
class OptionButton;
} // namespace kit

namespace biotest {

class WelcomeWindow;

// The test window `Form1`, the program's startup window: the question in
// `Label1`, the four answers in `Option1(0..3)` inside `Frame1`, "Далее"
// (`Command2`), "Результат" (`Command3`) and the menu command "Выход" (`MnEx`).
// It owns the frame colours and the welcome window, and turns the pupil's
// clicks into requests to the keeper, the program that holds the question
// file, the run and the result log: the window learns a question's prompt
// and options, whether an answer was right and the result, never a right
// option, and opens no file of the test.
class TestWindow : public kit::Window
{
public:
    explicit TestWindow(KeeperClient keeper);
    ~TestWindow() override;

protected:
    // The start-up: the welcome window over this hidden one, the sign-in,
    // and question 1 put in place.
    void onLoad() override;

private:
    void enableNext();
    void showNextQuestion();
    void showResult();

    // Judges the answer to the question on screen, shows the verdict and
    // then clears the options, so that none is selected afterwards.
    // False when the keeper failed, which ends the program.
    bool judgeAnswer();
    std::optional<std::uint8_t> selectedOption() const;
    void clearAllOptions();
    void focusTheQuestion();
    void showQuestion(const keeper::Question &question);
    // Says why the keeper failed and ends the program.
    void endForTheKeeper();

    kit::CommandButton *m_resultButton;
    kit::CommandButton *m_nextButton;
    kit::Frame *m_answerFrame;
    std::array<kit::OptionButton *, 4> m_answers{};
    kit::Label *m_questionLine;

    KeeperClient m_keeper;
    // The sign-in entries, as sent, for a result the log could not keep.
    std::string m_studentName;
    std::string m_className;
    FrameColourSequence m_frameColours;
    std::unique_ptr<WelcomeWindow> m_welcomeWindow;
    // Which question of the run is on screen, counted from 1.
    std::uint8_t m_questionOnScreen = 0;
};

} // namespace biotest
