// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keyboard.h"

#include <QApplication>
#include <QTest>

namespace kit::tests {

void showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
}

void pressKey(Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    // Without a focused widget the key goes to the active window itself; with neither, nothing is
    // sent and the caller gets no sign of it.
    if (!target)
        target = QApplication::activeWindow();
    if (target)
        QTest::keyClick(target, key);
}

} // namespace kit::tests
