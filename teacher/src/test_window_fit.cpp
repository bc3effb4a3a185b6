// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "test_window_fit.h"

#include "window_layout.h"

#include "platform/buttons.h"
#include "platform/label.h"

#include <QFontMetrics>

namespace teacher {

namespace {

// Tells whether a text shows whole in a control by laying it out with that control's own font
// metrics and comparing the needed box with the control's room, without painting anything.
bool fitsIn(const QFontMetrics &metrics, const QRect &room, int flags, const QString &text)
{
    // Wrapping uses the room's width, while the height of 1 << 20 keeps the layout from running
    // out of space downwards.
    const QRect needed =
        metrics.boundingRect(QRect(room.topLeft(), QSize(room.width(), 1 << 20)), flags, text);
    // A single word wider than the line cannot be wrapped, so width is checked too.
    return needed.height() <= room.height() && needed.width() <= room.width();
}

} // namespace

// m_host is declared before both pointers, so it exists when the controls are made on it.
TestWindowFit::TestWindowFit()
    : m_question(
        biotest::laidOut(biotest::testWindowLayout(), new kit::Label(&m_host, QStringLiteral("Label1"))))
    , m_option(biotest::laidOut(
          biotest::testWindowLayout(), new kit::OptionButton(&m_host, QStringLiteral("Option1(0)"))))
{
}

TestWindowFit::~TestWindowFit() = default;

bool TestWindowFit::questionFits(const QString &text) const
{
    return fitsIn(m_question->fontMetrics(), m_question->contentsRect(),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

bool TestWindowFit::optionFits(const QString &text) const
{
    return fitsIn(m_option->fontMetrics(), m_option->captionRect(), kit::OptionButton::kCaptionFlags, text);
}

} // namespace teacher
