// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fluent.h"

#include <QWidget>

namespace kit {

// A line control: a solid line between two points, drawn over the controls
// beneath it. It takes no mouse input; clicks and drops go through it.
class Line
    : public QWidget
    , public Fluent<Line>
{
    Q_OBJECT
public:
    static constexpr int kWidthPixels = 3;

    Line(QWidget *parent, const QString &name);

    // End points in twips within the parent's client area.
    Line *between(int x1, int y1, int x2, int y2);
    Line *colour(ColorRef colour);

    QPoint start() const { return m_start; }
    QPoint end() const { return m_end; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_start;
    QPoint m_end;
    QColor m_colour = Qt::black;
};

} // namespace kit
