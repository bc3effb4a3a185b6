// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

namespace kit {

class Window;

// How a program's controls are drawn. The pupils' programs keep the classic
// Windows look they were designed in, everywhere; the teacher's program looks
// as the computer's other programs do: the system's own style on Windows,
// Fusion in the desktop's palette elsewhere. Either way a focus mark shows
// only once the keyboard is used (keyboardInUse).
enum class Look {
    Classic,
    System,
};

// The program: its look, the kit's default font, its icon, the toolkit's own
// words in Russian, and the start and end rules.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv, Look look = Look::Classic);

    // Draws every control made from now on in `look`: the constructor's
    // choice, or a test's that works the teacher's windows as they are drawn.
    static void setLook(Look look);

    // Shows the startup window, which loads it first, and runs until the
    // program ends: at endProgram, or when its last
    // visible window is closed.
    int start(Window &startupWindow);

    // Closes every window and stops the program. Safe to call during a load,
    // before the event loop runs.
    static void endProgram();

    // How many times endProgram has run: a load that changes it ended the program.
    static int endCount() { return s_endCount; }

    // Where the tests, which run no event loop, start a program:
    // common/testing/application_testing.h.
    struct Testing;

private:
    // The part of start before the event loop: false when the program ended
    // during the load.
    static bool launch(Window &startupWindow);

    static int s_endCount;
};

} // namespace kit
