// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "focusmark.h"

#include <QBrush>
#include <QRegion>

namespace kit {

void drawFocusMark(QPainter &painter, const QRect &rect, int thickness)
{
    const QRect inner = rect.adjusted(thickness, thickness, -thickness, -thickness);
    const QRegion ring = inner.isValid() ? QRegion(rect).subtracted(QRegion(inner)) : QRegion(rect);
    painter.save();
    painter.setClipRegion(ring, Qt::IntersectClip);
    painter.fillRect(rect, Qt::white);
    // Every other pixel black, as the classic dotted focus line has it.
    painter.setBrushOrigin(rect.topLeft());
    painter.fillRect(rect, QBrush(Qt::black, Qt::Dense4Pattern));
    painter.restore();
}

} // namespace kit
