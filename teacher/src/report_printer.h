// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

class QPagedPaintDevice;
class QTextDocument;

namespace teacher {

// Lays `document` out on the pages of `device` (a printer, a PDF) and draws
// it page by page: above each page the lines of `runningHead` (what the
// report is, when and of what), below it «Страница N из M». Tables whose
// HTML gives a header row repeat it on every page they run onto. The texts
// are set in points, so a high-resolution printer prints them at their
// size. False when the device cannot be painted on.
bool printReport(QTextDocument &document, QPagedPaintDevice &device, const QStringList &runningHead);

// The size of the report's text in points: that of the body; the running
// head and the page numbers are a little smaller, never below 9 pt.
inline constexpr double kReportPointSize = 10;
inline constexpr double kReportSmallPointSize = 9;

} // namespace teacher
