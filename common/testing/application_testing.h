// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/application.h"

namespace kit {

struct Application::Testing
{
    // What start does before its event loop: shows the startup window, which
    // loads it first; false when the program ended during the load.
    static bool launch(Window &startupWindow) { return Application::launch(startupWindow); }
};

} // namespace kit
