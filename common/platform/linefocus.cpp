// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "linefocus.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace kit {

namespace {

bool selectsOnFocus(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
}

class FocusWithoutSelecting : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        auto *line = qobject_cast<QLineEdit *>(watched);
        if (!line || !line->text().isEmpty() || !line->inputMask().isEmpty()
            || !selectsOnFocus(static_cast<QFocusEvent *>(event)->reason()))
            return false;
        // Nothing to select: the line takes the focus as a click gives it,
        // without the selection's events.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(line, &plain);
        return true;
    }
};

} // namespace

void focusEmptyLinesWithoutSelecting(QCoreApplication &app)
{
    app.installEventFilter(new FocusWithoutSelecting(&app));
}

} // namespace kit
