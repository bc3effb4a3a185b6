// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QStringList>
#include <cmath>

namespace kit {

QFont kitFont(double points, bool bold, bool italic)
{
    QFont font;
    // Current Windows has the outline "Microsoft Sans Serif" in place of the
    // bitmap face, which Qt may not draw; Linux has neither.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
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
