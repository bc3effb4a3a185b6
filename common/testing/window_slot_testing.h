// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/windowslot.h"

namespace kit {

template<class W>
struct WindowSlot<W>::Testing
{
    // The open window, or nullptr.
    static W *window(const WindowSlot &slot) { return slot.m_window; }
};

} // namespace kit
