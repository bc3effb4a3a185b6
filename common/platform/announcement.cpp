// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcement.h"

#include "uianotification.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

// Whether the window system has given the control's window the keyboard:
// Qt makes a window active again as soon as its dialog closes, before the
// window system (and the screen reader) have moved the focus back to it.
bool hasTheKeyboard(const QWidget *control)
{
    const QWindow *window = control->window()->windowHandle();
    return window && QGuiApplication::focusWindow() == window;
}

} // namespace

void announceOnceActive(QWidget *control, const QString &phrase)
{
    if (hasTheKeyboard(control)) {
        announce(control, phrase);
        return;
    }
    // Told once the window has the keyboard and its focused control has been
    // told to the screen reader, so that the phrase comes after those.
    auto *wait = new QObject(control);
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, wait, [wait, control, phrase] {
        if (!hasTheKeyboard(control))
            return;
        QObject::disconnect(qGuiApp, nullptr, wait, nullptr);
        QTimer::singleShot(0, wait, [wait, control, phrase] {
            announce(control, phrase);
            wait->deleteLater();
        });
    });
}

void announce(QWidget *control, const QString &phrase)
{
    static const bool installed = (QAccessible::installFactory(announcementAccessible), true);
    (void)installed;
    QWidget *announcement = announcementOf(control->window());
    announcement->hide();
    announcement->setAccessibleName(phrase);
    announcement->show();
    // Windows' UI Automation hears no shown notification from Qt 6.4.
    raiseUiaNotification(control->window(), phrase);
}

} // namespace kit
