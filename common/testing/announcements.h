// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

namespace kit::tests {

// The phrase kit::announce told a screen reader last in this window, empty
// when none was.
QString lastAnnouncement(const QWidget *window);

} // namespace kit::tests
