// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>

namespace kit {

// Holds a secondary window that exists only while it is open: the first show
// creates it from its design, closing it by its frame destroys it, and the
// next show creates it anew. Showing it while it is open makes no second copy.
template<class W>
class WindowSlot
{
public:
    W *show()
    {
        if (!m_window) {
            m_window = new W;
            m_window->setAttribute(Qt::WA_DeleteOnClose);
        }
        m_window->showWindow();
        return m_window;
    }

    // The tests' look at the open window: common/testing/window_slot_testing.h.
    struct Testing;

    ~WindowSlot() { delete m_window.data(); }

private:
    QPointer<W> m_window;
};

} // namespace kit
