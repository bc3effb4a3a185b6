// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/class_summary.h"

#include <QWidget>

#include <vector>

namespace teacher {

// A bar chart of how many records got each grade, best grade on the left,
// over an axis of the counts.
// It is drawn from its numbers at whatever size and scale it is shown, so
// the bars and their labels stay sharp on any screen and on paper.
class GradeChart : public QWidget
{
    Q_OBJECT
public:
    explicit GradeChart(QWidget *parent = nullptr);

    void setSummary(const ClassSummary &summary, const QString &title);
    const ClassSummary &summary() const { return m_summary; }
    const QString &title() const { return m_title; }

    // Draws the chart under its title into `area` of any painter: the
    // screen, a printer, a PDF.
    static void paintChart(QPainter &painter, const QRectF &area, const ClassSummary &summary,
        const QString &title, const QFont &font);

    // The counts marked on the chart's axis for bars up to `highestCount`:
    // from 0 in steps of 1, 2 or 5 times a power of ten, the last at or
    // above the highest bar.
    static std::vector<std::size_t> axisMarks(std::size_t highestCount);

    // A grade's name short enough to stand under its bar ("Удовл.").
    static QString shortGradeName(std::size_t grade);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ClassSummary m_summary;
    QString m_title;
};

} // namespace teacher
