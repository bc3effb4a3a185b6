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

// Trims the grade's text so that no white space around it comes between the name and the colon
// describedCounts() puts after it.
QString gradeLabel(std::size_t grade)
{
    return kit::fromUtf8(gradeText(grade)).trimmed();
}

// Indexed by grade in the same order as the bar colours and ClassSummary::gradeCounts; putting one
// of them in another order would set a name under the wrong bar.
constexpr const char *kShortGradeNames[kGradeCount] = {"Отлично", "Хорошо", "Удовл.", "Неуд."};

// Puts the counts into words, as "name: 3, name: 5" with the best grade first, because the numbers
// in the chart are painted and a screen reader cannot get at them.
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
    // The index is not checked: grade has to be below kGradeCount.
    return QString::fromUtf8(kShortGradeNames[grade]);
}

// Keeps its own copy of the numbers, so the caller's summary may change or go afterwards. The
// painting waits for the paint event that update() asks for.
void GradeChart::setSummary(const ClassSummary &summary, const QString &title)
{
    m_summary = summary;
    m_title = title;
    setAccessibleName(title);
    setAccessibleDescription(describedCounts(summary));
    update();
}

// Finds the smallest step whose four-fold reaches the highest count, then lays marks until one
// reaches it. For 7 the step 1 gives 4, too low, and 2 gives 8, so the marks are 0, 2, 4, 6, 8.
// For 23 even 5 gives just 20, so the step goes on to 10 and the marks are 0, 10, 20, 30. A count
// of 0 is taken as 1 and gives 0, 1, so the last mark is at least 1 and paintChart() can divide by
// it.
std::vector<std::size_t> GradeChart::axisMarks(std::size_t highestCount)
{
    // 1, 2 or 5 times a power of ten: four marks or fewer above the zero.
    std::size_t step = 1;
    for (bool found = false; !found;) {
        for (const std::size_t factor : {1, 2, 5})
            if (!found && std::max<std::size_t>(1, highestCount) <= step * factor * 4) {
                // The step changes while the loop over the factors still runs; found keeps the
                // remaining factors from multiplying it again.
                step *= factor;
                found = true;
            }
        if (!found)
            step *= 10;
    }
    std::vector<std::size_t> marks = {0};
    while (marks.back() < std::max<std::size_t>(1, highestCount))
        marks.push_back(marks.back() + step);
    return marks;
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
    // Measured for the painter's own device, since the same font takes another number of units on
    // a printer than on the screen.
    const QFontMetricsF metrics(font, painter.device());
    const qreal lineHeight = metrics.height();
    const qreal labelsHeight = lineHeight + 4;
    painter.setPen(Qt::black);
    painter.drawText(
        QRectF(area.left(), area.top(), area.width(), lineHeight), Qt::AlignLeft | Qt::AlignTop, title);
    // Room for the title and for the count above the highest bar.
    const qreal top = area.top() + 2 * lineHeight + 8;
    const qreal baseline = area.bottom() - labelsHeight;
    const std::size_t most = *std::max_element(summary.gradeCounts.begin(), summary.gradeCounts.end());
    const std::vector<std::size_t> marks = axisMarks(most);
    // The axis goes up to the mark at or above the highest bar.
    const std::size_t highest = marks.back();
    // Scales a count to the room between top and baseline: with the last mark at 8, a count of 7
    // takes seven eighths of it and a count of 0 gives a bar of no height.
    const auto heightOf = [&](std::size_t count) {
        return (baseline - top) * static_cast<qreal>(count) / static_cast<qreal>(highest);
    };

    // The count axis on the left, with its marks and their numbers.
    const qreal numbersWidth = metrics.horizontalAdvance(QString::number(highest)) + 4;
    const qreal axis = area.left() + numbersWidth + 3;
    for (const std::size_t mark : marks) {
        const qreal y = baseline - heightOf(mark);
        // A pen of width 0 is one device pixel wide at any scale. It is set again for each mark
        // and still holds for the two axis lines after the loop.
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(QPointF(axis - 3, y), QPointF(axis, y));
        painter.drawText(QRectF(area.left(), y - lineHeight / 2, numbersWidth, lineHeight),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(mark));
    }
    painter.drawLine(QPointF(axis, top - lineHeight / 2), QPointF(axis, baseline));
    painter.drawLine(QPointF(axis, baseline), QPointF(area.right(), baseline));

    const qreal slot = (area.right() - axis) / kGradeCount;
    // A bar takes 0.6 of its slot and stands in the middle: a slot of 80 has a bar of 48 with 16
    // free on each side.
    const qreal barWidth = slot * 0.6;
    for (std::size_t g = 0; g < kGradeCount; ++g) {
        const qreal left = axis + g * slot + (slot - barWidth) / 2;
        const qreal height = heightOf(summary.gradeCounts[g]);
        const QRectF bar(left, baseline - height, barWidth, height);
        painter.fillRect(bar, kBarColours[g]);
        painter.setPen(Qt::black);
        // The count sits on top of its bar and spans the whole slot, so a number wider than the
        // bar still has room. Over an empty bar it stands just above the baseline as 0.
        painter.drawText(QRectF(axis + g * slot, bar.top() - lineHeight - 2, slot, lineHeight),
            Qt::AlignHCenter | Qt::AlignBottom, QString::number(summary.gradeCounts[g]));
        painter.drawText(QRectF(axis + g * slot, baseline + 2, slot, labelsHeight),
            Qt::AlignHCenter | Qt::AlignTop, shortGradeName(g));
    }
    painter.restore();
}

void GradeChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // paintChart() draws in black and leaves the background alone, so the white is laid here
    // first; on a dark theme the text would otherwise be hard to see.
    painter.fillRect(rect(), Qt::white);
    paintChart(painter, QRectF(rect()).adjusted(8, 4, -8, -4), m_summary, m_title, font());
}

} // namespace teacher
