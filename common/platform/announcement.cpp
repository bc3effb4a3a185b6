// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcement.h"

#include "uianotification.h"

#include <QAccessibleWidget>
#include <QEvent>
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

// Waits for its window to become active, tells the phrase and goes.
class AnnouncementOnActivation : public QObject
{
public:
    AnnouncementOnActivation(QWidget *control, const QString &phrase)
        : QObject(control)
        , m_control(control)
        , m_phrase(phrase)
    {
        control->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            m_control->window()->removeEventFilter(this);
            announce(m_control, m_phrase);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_control;
    QString m_phrase;
};

} // namespace

void announceOnceActive(QWidget *control, const QString &phrase)
{
    if (control->window()->isActiveWindow())
        announce(control, phrase);
    else
        new AnnouncementOnActivation(control, phrase);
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
