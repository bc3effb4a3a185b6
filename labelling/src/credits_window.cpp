// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "credits_window.h"

#include "platform/colorref.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/resourcepictures.h"

namespace labelling {

CreditsWindow::CreditsWindow()
    : kit::Window(QStringLiteral("Form3"), QStringLiteral("Об авторе"), 6885, 3195)
{
    setBackgroundColour(kit::rgb(255, 192, 192));

    // Image1(1), the one element of the control array Image1.
    (new kit::Image(client(), QStringLiteral("Image1(1)")))
        ->at(0, 240, 2175, 2295)
        ->picture(kit::creditsPicture());
    // The label runs a little past the client area's right edge.
    // Focused, so that a screen reader reads the credits as the window opens.
    auto *credits = (new kit::Label(client(), QStringLiteral("Label1")))
                        ->at(2280, 360, 4695, 2055)
                        ->transparent()
                        ->align(Qt::AlignLeft | Qt::AlignTop)
                        ->withFont(kit::kitFont(12, true))
                        ->caption(QStringLiteral("«Строение лягушки»\n"
                                                 "Программа: команда «Строение лягушки»\n"
                                                 "Рисунки: художники команды\n"
                                                 "Вопросы: учителя биологии команды\n"
                                                 "Свободная программа: GPL 3+, рисунки: CC BY-SA 4.0"))
                        ->readByScreenReader();
    credits->setFocus();
    closeOnEscape();
}

} // namespace labelling
