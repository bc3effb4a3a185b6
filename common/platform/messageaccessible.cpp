// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messageaccessible.h"

#include "spoken.h"

#include <QAccessibleWidget>
#include <QMessageBox>

namespace kit {

namespace {

// Counts the live PlainMessages objects. While the count is above zero, the factory below gives
// message boxes an interface with the role of a window; at zero it declines and Qt looks
// elsewhere. Scopes may nest, since only the last destructor brings the count back to zero.
int plainScopes = 0;

// A message box as a window of its own: its name is what it says.
class PlainMessageAccessible : public QAccessibleWidget
{
public:
    explicit PlainMessageAccessible(QMessageBox *box)
        : QAccessibleWidget(box, QAccessible::Window)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const auto *box = static_cast<const QMessageBox *>(widget());
        const QString said = spoken(box->text());
        return box->windowTitle().isEmpty() ? said : box->windowTitle() + QStringLiteral(": ") + said;
    }
};

QAccessibleInterface *plainMessageAccessible(const QString &, QObject *object)
{
    if (plainScopes > 0) {
        if (auto *box = qobject_cast<QMessageBox *>(object))
            return new PlainMessageAccessible(box);
    }
    return nullptr;
}

} // namespace

PlainMessages::PlainMessages()
{
    // The static's initialiser runs once, so later scopes add no second factory; it stays
    // installed, and the count switches it.
    static const bool installed = (QAccessible::installFactory(plainMessageAccessible), true);
    (void)installed;
    ++plainScopes;
}

PlainMessages::~PlainMessages()
{
    --plainScopes;
}

} // namespace kit
