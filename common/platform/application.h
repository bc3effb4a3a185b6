// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

namespace kit {

class Window;

// The program: the classic Windows look, the kit's default font, its icon, the
// toolkit's own words in Russian, and the start and end rules.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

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
