// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/window.h"

namespace labelling {

// The instruction `Form2`: the frog photograph at its natural size in the
// top-left corner and, beside it, how to do the exercise. It has no behaviour
// of its own and is closed with its close box.
class InstructionWindow : public kit::Window
{
public:
    InstructionWindow();
};

} // namespace labelling
