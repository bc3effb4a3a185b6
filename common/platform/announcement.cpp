// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcement.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace kit {

namespace {

// The tests read the last phrase from the window's child of this name:
// common/testing/announcements.cpp.
QString announcementName()
{
    return QStringLiteral("kit.announcement");
}

// The screen reader speaks a notification when it is shown.
QAccessibleInterface *announcementAccessible(const QString &, QObject *object)
{
    if (object->isWidgetType() && object->objectName() == announcementName())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

// A child of the window with no size, no focus and no mouse, hidden between
// announcements.
QWidget *announcementOf(QWidget *window)
{
    auto *found = window->findChild<QWidget *>(announcementName(), Qt::FindDirectChildrenOnly);
    if (!found) {
        found = new QWidget(window);
        found->setObjectName(announcementName());
        found->setFocusPolicy(Qt::NoFocus);
        found->setAttribute(Qt::WA_TransparentForMouseEvents);
        found->setGeometry(0, 0, 0, 0);
        found->hide();
    }
    return found;
}

} // namespace

void announce(QWidget *control, const QString &phrase)
{
    static const bool installed = (QAccessible::installFactory(announcementAccessible), true);
    (void)installed;
    QWidget *announcement = announcementOf(control->window());
    announcement->hide();
    announcement->setAccessibleName(phrase);
    announcement->show();
}

} // namespace kit
