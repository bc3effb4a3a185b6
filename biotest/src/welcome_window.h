// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/window.h"

namespace biotest {

// The welcome window `Form2`: the instruction in `Label1` over the frog
// photograph `Image1`, and "Начать тест" (`Command1`), which swaps the test
// window in for this one.
class WelcomeWindow : public kit::Window
{
public:
    explicit WelcomeWindow(kit::Window &testWindow);

protected:
    // Hides the test window: it is loaded first but waits behind this one.
    void onLoad() override;

private:
    void startTest();

    kit::Window &m_testWindow;
};

} // namespace biotest
