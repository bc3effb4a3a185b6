// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/window.h"

namespace labelling {

// The credits `Form3`: a picture on the left, stretched over its image, and
// the makers of the exercise with their roles beside it. It has no behaviour
// of its own and is closed with its close box.
class CreditsWindow : public kit::Window
{
public:
    CreditsWindow();
};

} // namespace labelling
