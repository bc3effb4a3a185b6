// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace teacher {

namespace {

// The application's face at a size in points: the kit sets its fonts in
// pixels, which on a 1200 dpi printer would be specks.
QFont fontOfPoints(double points)
{
    // QApplication::font() gives a copy, so setting its size here leaves the application's own
    // font alone.
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    return font;
}

} // namespace

// The document is laid out once as a tall strip cut into body-high pages; each pass of the loop
// paints the head, the foot and one slice of the strip.
bool printReport(QTextDocument &document, QPagedPaintDevice &device, const QStringList &runningHead)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF paper(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    const QFont small = fontOfPoints(kReportSmallPointSize);
    const QFontMetricsF metrics(small, &device);
    const qreal gap = metrics.lineSpacing();
    const qreal headHeight = metrics.lineSpacing() * runningHead.size();
    const qreal footHeight = metrics.lineSpacing();
    // With three head lines and a line height of 10, the body starts at 40 and is 60 shorter than
    // the paper: 30 for the head, 10 for the foot and two gaps of 10.
    const QRectF body(0, headHeight + gap, paper.width(), paper.height() - headHeight - footHeight - 2 * gap);

    // The device is set before pages are counted, so that points are measured at its resolution
    // and the page breaks fall where the slices below are cut.
    document.documentLayout()->setPaintDevice(&device);
    document.setDefaultFont(fontOfPoints(kReportPointSize));
    document.setDocumentMargin(0);
    document.setPageSize(body.size());
    // At least one page, so an empty document still prints its head and page number.
    const int pages = std::max(1, document.pageCount());

    for (int page = 0; page < pages; ++page) {
        // begin() has already opened the first page.
        if (page > 0)
            device.newPage();
        painter.setFont(small);
        painter.setPen(Qt::black);
        qreal y = 0;
        for (const QString &line : runningHead) {
            painter.drawText(QRectF(0, y, paper.width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignTop,
                metrics.elidedText(line, Qt::ElideMiddle, paper.width()));
            y += metrics.lineSpacing();
        }
        painter.drawLine(QPointF(0, headHeight + gap / 2), QPointF(paper.width(), headHeight + gap / 2));
        painter.drawText(QRectF(0, paper.height() - footHeight, paper.width(), footHeight),
            Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Страница %1 из %2").arg(page + 1).arg(pages));

        // With a body top of 40 and a height of 900, the second slice starts at 900 and is moved
        // by -860, so it lands at 40. The clip is set after the move and so is in document
        // coordinates; restore() undoes both before the next head.
        painter.save();
        const QRectF shown(0, page * body.height(), body.width(), body.height());
        painter.translate(body.topLeft() - shown.topLeft());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        // Black is set here so that the text does not take its colour from the application's
        // palette.
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

} // namespace teacher
