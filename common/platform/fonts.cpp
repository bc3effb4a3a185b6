// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QStringList>
#include <cmath>

namespace kit {

namespace {

// "MS Sans Serif", then sans faces of close metrics with Cyrillic: the
// outline "Microsoft Sans Serif" of current Windows, and on Linux Liberation
// or DejaVu.
const QStringList &kitFamilies()
{
    static const QStringList families{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    return families;
}

} // namespace

QFont kitFont(double points, bool bold, bool italic)
{
    QFont font;
    font.setFamilies(kitFamilies());
    // Where "MS Sans Serif" is a bitmap face (Windows, Wine) it has a few
    // sizes only, and Qt would draw every size with the nearest larger one:
    // the texts would no longer fit the boxes laid out for them. Outline faces
    // only, so such a face is passed over for the next family. Qt does so
    // when it matches the font, at the first text drawn, instead of the kit
    // asking the font database before any window is made: that would load
    // every face on the system before a window with no text could show.
    font.setStyleHint(QFont::SansSerif, QFont::ForceOutline);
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
