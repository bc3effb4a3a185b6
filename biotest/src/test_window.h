// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/frame_colour_sequence.h"
#include "biotest/question_file.h"
#include "biotest/result_log.h"
#include "biotest/run_files.h"
#include "biotest/test_run.h"

#include "platform/window.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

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
// It owns the run (TestRun), the question file, the result log, the frame
// colours and the welcome window, and turns the pupil's clicks into calls on
// them. The two files come opened (RunFiles), in the current folder unless
// the program opened them itself before anything started.
class TestWindow : public kit::Window
{
public:
    explicit TestWindow(RunFiles files = RunFiles::open());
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
    void judgeAnswer();
    std::optional<std::uint8_t> selectedOption() const;
    void clearAllOptions();
    void focusTheQuestion();
    void showRecord(const QuestionRecord &record);

    kit::CommandButton *m_resultButton;
    kit::CommandButton *m_nextButton;
    kit::Frame *m_answerFrame;
    std::array<kit::OptionButton *, 4> m_answers{};
    kit::Label *m_questionLine;

    TestRun m_run;
    QuestionFile m_questions;
    ResultLog m_log;
    Status m_logOpened;
    FrameColourSequence m_frameColours;
    std::unique_ptr<WelcomeWindow> m_welcomeWindow;
    // Which question of the run is on screen, counted from 1. The run's own
    // counter stops one short, at the last question.
    int m_questionOnScreen = 0;
};

} // namespace biotest
