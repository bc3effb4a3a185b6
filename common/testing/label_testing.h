// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/label.h"

namespace kit {

// A label's state as the tests read it; the windows go by its signals only.
struct Label::Testing
{
    static bool isAutoDrag(const Label &label) { return label.m_autoDrag; }
    static bool isDragging(const Label &label) { return label.m_drag != nullptr; }
    // Whether lock() has been called.
    static bool isLocked(const Label &label) { return label.m_locked; }
    // The label picked up by keyboard and not yet dropped, if any.
    static Label *carried() { return Label::carried(); }
};

} // namespace kit
