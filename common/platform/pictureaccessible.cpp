// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictureaccessible.h"

#include "image.h"
#include "picturebox.h"

#include <QAccessibleWidget>

namespace kit {

namespace {

QAccessibleInterface *pictureAccessible(const QString &, QObject *object)
{
    // Qt tries the installed factories until one returns an interface, so null for other objects
    // leaves them to the rest.
    if (qobject_cast<Image *>(object) || qobject_cast<PictureBox *>(object))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

void tellAsPicture()
{
    // The static is initialised once, so the factory is installed on the first call only.
    static const bool installed = (QAccessible::installFactory(pictureAccessible), true);
    (void)installed;
}

} // namespace kit
