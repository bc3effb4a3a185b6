// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "instruction_window.h"

#include "platform/colorref.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/resourcepictures.h"
#include "platform/spoken.h"

namespace labelling {

InstructionWindow::InstructionWindow()
    : kit::Window(QStringLiteral("Form2"), QStringLiteral("Инструкция"), 6885, 3195)
{
    setBackgroundColour(kit::rgb(255, 192, 192));
    setBackgroundPicture(kit::frogPhoto());

    // The label starts just inside the photograph's right edge and runs below
    // the client area, where its last rows are cut off.
    auto *instruction =
        (new kit::Label(client(), QStringLiteral("Label1")))
            ->at(3720, 120, 3135, 3255)
            ->transparent()
            ->align(Qt::AlignHCenter | Qt::AlignTop)
            ->withFont(kit::kitFont(12, true))
            ->caption(QStringLiteral("Перетащи название органа из правой части в левую. Следи за цветом "
                                     "стрелок. Программа считает ошибкой каждый неверный шаг. Для выяснения "
                                     "ошибок щелкни кнопку ПРОВЕРКА"))
            ->readByScreenReader();
    // A screen reader reads the instruction as the window opens, with the
    // keys beside the mouse's words.
    instruction->setAccessibleName(kit::spoken(QStringLiteral(
        "Перетащи название органа из правой части в левую: клавишей Tab дойди до названия и нажми "
        "Пробел, потом дойди до коробки и снова нажми Пробел; Escape кладёт название обратно. Следи за "
        "цветом стрелок: каждая коробка говорит, где кончается её стрелка. Программа считает ошибкой "
        "каждый неверный шаг. Для выяснения ошибок щелкни кнопку ПРОВЕРКА или дойди до неё клавишей Tab "
        "и нажми Пробел. Меню открывает клавиша F10, это окно закрывает Escape.")));
    instruction->setFocus();
    closeOnEscape();
}

} // namespace labelling
