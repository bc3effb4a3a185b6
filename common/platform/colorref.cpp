// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colorref.h"

#include <QGuiApplication>
#include <QPalette>

namespace kit {

namespace {

constexpr ColorRef kSystemColourFlag = 0x80000000;

// The system colour indexes the kit can meet, as palette roles.
QPalette::ColorRole systemRole(int index)
{
    switch (index) {
    case 5:
        return QPalette::Base; // window background
    case 8:
        return QPalette::Text; // window text
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15:
        return QPalette::Button; // button face
    case 18:
        return QPalette::ButtonText;
    default:
        return QPalette::WindowText;
    }
}

} // namespace

QColor toQColor(ColorRef colour)
{
    if (colour & kSystemColourFlag)
        return QGuiApplication::palette().color(systemRole(int(colour & 0xFF)));
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

} // namespace kit
