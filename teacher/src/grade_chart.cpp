// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "grade_chart.h"

#include "platform/fromutf8.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace teacher {

namespace {

// One colour per grade, best first, told apart also in grey print.
const QColor kBarColours[kGradeCount] = {
    QColor(0x1B, 0x5E, 0x20), // Отлично
    QColor(0x1F, 0x4E, 0x8C), // Хорошо
    QColor(0x8A, 0x4B, 0x00), // Удовлетворительно
    QColor(0xA3, 0x1F, 0x1F), // Неудовлетворительно
};

QString gradeLabel(std::size_t grade)
{
    return kit::fromUtf8(gradeText(grade)).trimmed();
}

constexpr const char *kShortGradeNames[kGradeCount] = {"Отлично", "Хорошо", "Удовл.", "Неуд."};

QString describedCounts(const ClassSummary &summary)
{
    QStringList parts;
    for (std::size_t g = 0; g < kGradeCount; ++g)
        parts << gradeLabel(g) + QStringLiteral(": ") + QString::number(summary.gradeCounts[g]);
    return parts.join(QStringLiteral(", "));
}

} // namespace

GradeChart::GradeChart(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("gradeChart"));
    setAccessibleName(QStringLiteral("Оценки"));
    setMinimumSize(260, 160);
}

QString GradeChart::shortGradeName(std::size_t grade)
{
    return QString::fromUtf8(kShortGradeNames[grade]);
}

void GradeChart::setSummary(const ClassSummary &summary, const QString &title)
{
    m_summary = summary;
    m_title = title;
    setAccessibleName(title);
    setAccessibleDescription(describedCounts(summary));
    update();
}

QSize GradeChart::sizeHint() const
{
    return {360, 200};
}

void GradeChart::paintChart(QPainter &painter, const QRectF &area, const ClassSummary &summary,
    const QString &title, const QFont &font)
{
    painter.save();
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetricsF metrics(font, painter.device());
    const qreal lineHeight = metrics.height();
    const qreal labelsHeight = lineHeight + 4;
    const qreal slot = area.width() / kGradeCount;
    const qreal barWidth = slot * 0.6;
    painter.setPen(Qt::black);
    painter.drawText(
        QRectF(area.left(), area.top(), area.width(), lineHeight), Qt::AlignLeft | Qt::AlignTop, title);
    // Room for the title and for the count above the highest bar.
    const qreal top = area.top() + 2 * lineHeight + 8;
    const qreal baseline = area.bottom() - labelsHeight;
    const std::size_t highest =
        std::max<std::size_t>(1, *std::max_element(summary.gradeCounts.begin(), summary.gradeCounts.end()));

    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(QPointF(area.left(), baseline), QPointF(area.right(), baseline));
    for (std::size_t g = 0; g < kGradeCount; ++g) {
        const qreal left = area.left() + g * slot + (slot - barWidth) / 2;
        const qreal height = (baseline - top) * static_cast<qreal>(summary.gradeCounts[g]) / highest;
        const QRectF bar(left, baseline - height, barWidth, height);
        painter.fillRect(bar, kBarColours[g]);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left() + g * slot, bar.top() - lineHeight - 2, slot, lineHeight),
            Qt::AlignHCenter | Qt::AlignBottom, QString::number(summary.gradeCounts[g]));
        painter.drawText(QRectF(area.left() + g * slot, baseline + 2, slot, labelsHeight),
            Qt::AlignHCenter | Qt::AlignTop, shortGradeName(g));
    }
    painter.restore();
}

void GradeChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paintChart(painter, QRectF(rect()).adjusted(8, 4, -8, -4), m_summary, m_title, font());
}

} // namespace teacher
