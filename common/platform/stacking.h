// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <vector>

namespace kit {

// Stacks sibling controls in the order given, the first on top; the one way
// the kit's windows set which of two overlapping controls is drawn over the
// other and takes the click.
inline void stackTopmostFirst(const std::vector<QWidget *> &controls)
{
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        (*it)->raise();
}

} // namespace kit
