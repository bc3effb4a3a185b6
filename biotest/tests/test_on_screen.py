#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real test program on an X display, as a pupil meets it: sign in with
the keyboard, start the test, answer 27 questions with the mouse, accept
every message box with Return, take the result and leave by "Выход"; then
the result log must hold the earlier record and the new one, byte for byte.

usage: test_on_screen.py <program> <t1.txt>
Screenshots go to a temporary folder, or to $KIT_SCREENSHOTS when set."""

import os
import shutil
import sys

import kitx
from kit_windows import (COUNT, GRADE_TOLD, FRAME_MARGIN, GREEN, NEXT_BUTTON, RESULT_BUTTON, SIGN_IN, START_BUTTON,
                         START_BUTTON_FACE, TEST, TEST_SIZE, VERDICT, WELCOME, WELCOME_SIZE,
                         option_centre, right_options)

WHITE = (255, 255, 255)
FIRST_FRAME_COLOUR = (208, 35, 231)  # the first colour of the fixed sequence


class Run:
    def __init__(self, program, shots):
        self.program = program
        self.shots = shots

    def shot(self, window, name):
        return window.screenshot(os.path.join(self.shots, name + ".png"))

    def dialog(self, caption):
        """The dialog with this caption, once it has the keyboard."""
        return self.program.window(caption, active=True)

    def accept(self, caption, message, screenshot=None):
        box = self.dialog(caption)
        kitx.expect(self.program.shown_message(), message, f"the message in «{caption}»")
        if screenshot:
            self.shot(box, screenshot)
        kitx.key("Return")
        self.program.wait_closed(caption)

    def sign_in(self, prompt, entry, screenshot=None):
        """Answers the sign-in box that asks prompt; both boxes have one caption,
        so the one on screen is told by its prompt."""
        box = self.dialog(SIGN_IN)
        kitx.wait_until(lambda: prompt in (text for text, *_ in self.program.labels()),
                        f"the sign-in box «{prompt}»")
        if screenshot:
            self.shot(box, screenshot)
        self.program.type_into_field(entry)
        kitx.key("Return")
        kitx.wait_until(lambda: prompt not in (text for text, *_ in self.program.labels()),
                        f"the sign-in box «{prompt}» closing")


def check(program, folder, shots, rights):
    run = Run(program, shots)
    welcome = program.window(WELCOME)
    kitx.expect(welcome.geometry()[2:], WELCOME_SIZE, "welcome window size")
    run.sign_in("Введите Вашу фамилию и имя", "Петров Иван", "input_box")
    run.sign_in("Введите класс", "8А")

    # The welcome window repaints where the boxes stood.
    welcome.screenshot_when(os.path.join(shots, "welcome.png"),
                            lambda shown: welcome.pixel(shown, 507, 300) == WHITE
                            and welcome.pixel(shown, *START_BUTTON_FACE[0]) == START_BUTTON_FACE[1],
                            "the welcome window with «Начать тест» right of the photo")
    # The start-up has ended by now: the program answers the accessibility
    # tree only between two events.
    for caption, what in ((SIGN_IN, "a third sign-in box"),
                          (TEST, "the test window before «Начать тест»")):
        assert not program.shown_in_tree(caption) and not program.has_window(caption), what

    welcome.click(*START_BUTTON)
    test = program.window(TEST)
    _, _, width, height = test.geometry()
    menu = height - TEST_SIZE[1]
    assert width == TEST_SIZE[0] and 0 < menu < 40, f"test window {width} x {height}"
    assert not program.has_window(WELCOME), "the welcome window stays after «Начать тест»"

    def at(point):
        return point[0], menu + point[1]

    shown = run.shot(test, "question")
    kitx.expect_focus_mark(test, "after «Начать тест»", shown=False)
    kitx.expect(test.pixel(shown, *at(FRAME_MARGIN)), GREEN, "frame of question 1")

    # Questions 1 to 20 right, 21 to 26 wrong, none chosen for 27: 20 right, 74 per cent.
    for question in range(1, 27):
        right = rights[question - 1]
        test.click(*at(option_centre(right if question <= 20 else (right + 1) % 4)))
        test.click(*at(NEXT_BUTTON))
        if question == 1:
            run.dialog(VERDICT)
            test.screenshot_when(os.path.join(shots, "under_verdict.png"),
                                 lambda under: test.pixel(under, *at(FRAME_MARGIN))
                                 == FIRST_FRAME_COLOUR, "the first frame colour under the verdict")
        # The box's button has the focus, and the last key was pressed
        # before the clicks.
        kitx.expect_focus_mark(run.dialog(VERDICT), f"the verdict box of question {question}", shown=False)
        run.accept(VERDICT, "Правильно" if question <= 20 else "Неправильно",
                   "verdict" if question == 1 else None)

    test.click(*at(RESULT_BUTTON))
    run.accept(VERDICT, "Неправильно")
    run.accept(COUNT, "20", "count")

    # The grade «Хорошо», named as it is spoken.
    kitx.wait_until(lambda: GRADE_TOLD in (text for text, *_ in program.labels()),
                    f"the grade «{GRADE_TOLD}» among the labels")
    test.screenshot_when(os.path.join(shots, "grade.png"),
                         lambda graded: test.pixel(graded, *at(FRAME_MARGIN)) == GREEN,
                         "the window's green where the options were")

    test.click(20, menu // 2)  # "Выход"
    kitx.expect(program.wait_exit(), 0, "exit code")


def main(program_path, t1_path):
    earlier = ("Сидорова Анна7Б\r\nПроцент верных ответов\r\n 100 \r\n").encode("cp1251")
    expected = earlier + ("Петров Иван8А\r\nПроцент верных ответов\r\n 74 \r\n").encode("cp1251")
    with kitx.temporary_folder("test-") as folder:
        shots = kitx.screenshots_folder(folder)
        shutil.copyfile(t1_path, os.path.join(folder, "t1.txt"))
        with open(os.path.join(folder, "t2.txt"), "wb") as log:
            log.write(earlier)
        with kitx.Program(program_path, folder) as program:
            check(program, folder, shots, right_options(t1_path))
        with open(os.path.join(folder, "t2.txt"), "rb") as log:
            kitx.expect(log.read(), expected, "t2.txt")
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
