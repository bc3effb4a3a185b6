// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hittest.h"

#include <QGuiApplication>
#include <QWindow>

namespace kit {

QWidget *controlAt(QWidget *container, const QPoint &pos)
{
    const QObjectList &children = container->children();
    // Children are kept bottom to top; the last one is drawn on top.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *child = qobject_cast<QWidget *>(*it);
        if (!child || child->isWindow() || !child->isVisible() || !child->isEnabled()
            || child->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        if (child->geometry().contains(pos))
            return controlAt(child, pos - child->pos());
    }
    return container;
}

bool isTopmostWindowAt(const QWidget *window, const QPoint &globalPos)
{
    const QWindow *handle = window->windowHandle();
    return handle && QGuiApplication::topLevelAt(globalPos) == handle;
}

} // namespace kit
