// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcements.h"

#include <QWidget>

namespace kit::tests {

QString lastAnnouncement(const QWidget *window)
{
    // The child kit::announce shows its phrases on, by the name it gives it.
    const auto *announcement =
        window->findChild<QWidget *>(QStringLiteral("kit.announcement"), Qt::FindDirectChildrenOnly);
    return announcement ? announcement->accessibleName() : QString();
}

} // namespace kit::tests
