// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_layout.h"

#include <cstdlib>

namespace biotest {
namespace {

constexpr kit::ColorRef kGreen = 0x0000C000;
constexpr kit::ColorRef kLightGreen = 0x00C0FFC0;
// The question, the frame and the answers.
constexpr FontSize kAnswerFont{12, true, true};

} // namespace

const ControlRow &WindowLayout::row(std::string_view controlName) const
{
    for (const ControlRow &control : controls)
        if (control.name == controlName)
            return control;
    // A control without a row is a mistake in the window's code.
    std::abort();
}

const WindowLayout &testWindowLayout()
{
    static const WindowLayout layout{
        "Form1",
        "Тест по биологии",
        7635,
        6645,
        kGreen,
        {
            {"Command3", "", {6480, 3600, 975, 495}, "Результат", kLightGreen, {}, {}, false},
            {"Command2", "", {6480, 4080, 975, 495}, "Далее", kLightGreen, {}, {}, false},
            {"Frame1", "", {120, 1320, 6015, 4815}, "варианты ответа", kGreen, kit::kSystemHighlight,
                kAnswerFont, false},
            // The answers keep an option button's own text colour instead of
            // taking the frame's highlight colour.
            {"Option1(3)", "Frame1", {120, 3600, 5655, 975}, "", 0x0000C0C0, kit::kSystemButtonText,
                kAnswerFont, false},
            {"Option1(2)", "Frame1", {120, 2520, 5655, 975}, "", 0x0000FFFF, kit::kSystemButtonText,
                kAnswerFont, false},
            {"Option1(1)", "Frame1", {120, 1440, 5655, 975}, "", 0x0080FFFF, kit::kSystemButtonText,
                kAnswerFont, false},
            {"Option1(0)", "Frame1", {120, 360, 5655, 975}, "", 0x00C0FFFF, kit::kSystemButtonText,
                kAnswerFont, false},
            {"Label1", "", {120, 240, 6015, 855}, "", kGreen, kit::kSystemHighlight, kAnswerFont, false},
        },
        // "Результат" takes the place of "Далее": the two are never shown together.
        {{"Command3", "Command2"}},
    };
    return layout;
}

const WindowLayout &welcomeWindowLayout()
{
    static const WindowLayout layout{
        "Form2",
        "Проверь свои знания по биологии",
        7635,
        6525,
        0x00FFFFFF,
        {
            {"Command1", "", {4440, 1200, 2295, 735}, "Начать тест", 0x0000C0C0, {},
                FontSize{13.5, false, false}, false},
            {"Label1", "", {120, 0, 7095, 1335},
                "По каждому вопросу выберите буквенные обозначения, после которых даны правильные ответы", {},
                0x00008000, FontSize{13.5, true, false}, false},
            // The window's lower edge cuts the photo off.
            {"Image1", "", {0, 720, 7575, 6135}, "", {}, {}, {}, true},
        },
        // The button and the instruction stand on the photo; the button's top
        // reaches into the instruction's box, below its two lines of text.
        {{"Command1", "Label1"}, {"Command1", "Image1"}, {"Label1", "Image1"}},
    };
    return layout;
}

} // namespace biotest
