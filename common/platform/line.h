#pragma once

#include "fluent.h"

#include <QWidget>

namespace kit {

// A line control: a solid line between two points, drawn over the controls
// beneath it. It takes no mouse input; clicks and drops go through it.
class Line : public QWidget, public Fluent<Line> {
    Q_OBJECT
public:
    static constexpr int WidthPixels = 3;

    Line(QWidget* parent, const QString& name);

    // End points in twips within the parent's client area.
    Line* between(int x1, int y1, int x2, int y2);
    Line* colour(ColorRef colour);

    QPoint start() const { return start_; }
    QPoint end() const { return end_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint start_;
    QPoint end_;
    QColor colour_ = Qt::black;
};

} // namespace kit
