// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace kit {

namespace {

// "MS Sans Serif", then sans faces of close metrics with Cyrillic: the
// outline "Microsoft Sans Serif" of current Windows, and on Linux Liberation
// or DejaVu. Where "MS Sans Serif" is a bitmap face (Windows, Wine) it has a
// few sizes only, and Qt draws every size with the nearest larger one: the
// texts no longer fit the boxes laid out for them. Such a face is passed over.
const QStringList &kitFamilies()
{
    static const QStringList families = [] {
        QStringList all{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
        all.removeIf([](const QString &family) {
            return QFontDatabase::hasFamily(family) && !QFontDatabase::isSmoothlyScalable(family);
        });
        return all;
    }();
    return families;
}

} // namespace

QFont kitFont(double points, bool bold, bool italic)
{
    QFont font;
    font.setFamilies(kitFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont defaultFont()
{
    return kitFont(8.25);
}

} // namespace kit
