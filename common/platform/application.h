#pragma once

#include <QApplication>

namespace kit {

class Window;

// The program: the classic Windows look, the kit's default font, the
// toolkit's own words in Russian, and the start and end rules.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // Loads the startup window, shows it unless it was hidden while loading,
    // and runs until the program ends: at endProgram, or when its last
    // visible window is closed.
    int start(Window& startupWindow);

    // The part of start before the event loop: false when the program ended
    // during the load.
    static bool launch(Window& startupWindow);

    // Closes every window and stops the program. Safe to call during a load,
    // before the event loop runs.
    static void endProgram();

private:
    static bool ended_;
};

} // namespace kit
