// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fingerlift.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

namespace kit {

namespace {

bool fromAFinger(const QMouseEvent &event)
{
    return event.pointingDevice() && event.pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
}

void leave(QWidget *widget)
{
    widget->setAttribute(Qt::WA_UnderMouse, false);
    widget->update();
}

class FingerLift : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (fromAFinger(*static_cast<QMouseEvent *>(event))) {
                m_lifted = true;
                // After the release has reached the control and Qt has done with it.
                QMetaObject::invokeMethod(this, &FingerLift::leaveAll, Qt::QueuedConnection);
            }
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
            if (!fromAFinger(*static_cast<QMouseEvent *>(event)))
                m_lifted = false;
            break;
        case QEvent::Enter:
            // A window a tap has opened is entered where the finger lifted;
            // no pointer is there.
            if (m_lifted) {
                leave(static_cast<QWidget *>(watched));
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void leaveAll()
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (!widget->testAttribute(Qt::WA_UnderMouse))
                continue;
            leave(widget);
            QEvent leaving(QEvent::Leave);
            QCoreApplication::sendEvent(widget, &leaving);
        }
    }

    // A finger was the last to touch, and no mouse has moved since.
    bool m_lifted = false;
};

} // namespace

void leaveWithTheFinger(QCoreApplication &app)
{
    app.installEventFilter(new FingerLift(&app));
}

} // namespace kit
