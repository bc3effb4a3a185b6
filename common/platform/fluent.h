// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "colorref.h"
#include "contrast.h"
#include "twips.h"

#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <optional>

namespace kit {

// Setters shared by the kit's controls, chained so that a window declares each
// control in one statement that reads like a row of its control table:
//
//     command2 = (new kit::CommandButton(client, "Command2"))
//         ->caption("Далее")->at(6480, 4080, 975, 495)->background(0x00C0FFC0);
template<class Self>
class Fluent
{
public:
    // Left, top, width and height in twips within the parent's client area.
    Self *at(int left, int top, int width, int height)
    {
        self()->setGeometry(twipsRect(left, top, width, height));
        return self();
    }

    Self *withFont(const QFont &font)
    {
        self()->setFont(font);
        return self();
    }

    // The text colour while enabled; a disabled control keeps the greyed text
    // of the palette's disabled group. Text in the system highlight colour is
    // drawn in the readable highlight on the control's background
    // (readableHighlight), now and whenever the background changes.
    Self *textColour(ColorRef colour)
    {
        m_textColour = colour;
        showTextColour();
        return self();
    }

    Self *visible(bool shown)
    {
        self()->setVisible(shown);
        return self();
    }

    Self *enabled(bool on)
    {
        self()->setEnabled(on);
        return self();
    }

protected:
    Self *self() { return static_cast<Self *>(this); }

    void setAllColour(QPalette::ColorRole role, ColorRef colour)
    {
        QPalette palette = self()->palette();
        palette.setColor(role, toQColor(colour));
        self()->setPalette(palette);
        if (role == self()->backgroundRole())
            showTextColour();
    }

private:
    void showTextColour()
    {
        if (!m_textColour)
            return;
        QPalette palette = self()->palette();
        QColor colour = toQColor(*m_textColour);
        if (*m_textColour == kSystemHighlight)
            colour = readableHighlight(colour, palette.color(QPalette::Active, self()->backgroundRole()));
        palette.setColor(QPalette::Active, self()->foregroundRole(), colour);
        palette.setColor(QPalette::Inactive, self()->foregroundRole(), colour);
        self()->setPalette(palette);
    }

    std::optional<ColorRef> m_textColour;
};

} // namespace kit
