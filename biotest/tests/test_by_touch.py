#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real test program on a headless mutter of the test's own, a whole
run by finger through the compositor's virtual touch screen: signed in on
its virtual keyboard (Cyrillic), «Начать тест» tapped, 27 questions answered
by tapping an option (some fingers sliding a few pixels) and «Далее», every
verdict box over the question window and its «ОК» tapped, the result, and
«Выход» tapped; the result log then holds the pupil's record.

usage: test_by_touch.py <program> <t1.txt>"""

import os
import shutil
import sys

import kittouch
import kitx
from kit_windows import (COUNT, NEXT_BUTTON, RESULT_BUTTON, SIGN_IN, START_BUTTON, TEST, TEST_SIZE, VERDICT,
                         WELCOME, WELCOME_SIZE, option_centre, right_options)


def sign_in(program, prompt, entry):
    kitx.wait_until(lambda: prompt in (text for text, *_ in program.window_labels(SIGN_IN)),
                    f"the sign-in box «{prompt}»")
    box = program.window(SIGN_IN, active=True)
    program.type_into_field(entry)
    program.key()
    box.wait_gone()


def ok_button(program):
    import pyatspi
    for node in program.top_levels():
        if node.getState().contains(pyatspi.STATE_SHOWING):
            for button in kitx.descendants(node, pyatspi.ROLE_PUSH_BUTTON):
                if button.name == "ОК":
                    x, y, width, height = kitx.extents(button)
                    return x + width // 2, y + height // 2
    raise AssertionError("no «ОК» on screen")


def accept(program, caption, message, over):
    box = program.window(caption, active=True)
    kitx.expect(program.shown_message(), message, f"the message in «{caption}»")
    kitx.expect(program.parent_title(caption), over, f"the window «{message}» belongs to")
    box.tap(*ok_button(program))
    box.wait_gone()


def run_the_test(program, rights):
    welcome = program.window(WELCOME)
    kitx.expect(welcome.size, WELCOME_SIZE, "welcome window size")
    sign_in(program, "Введите Вашу фамилию и имя", "Петров Иван")
    sign_in(program, "Введите класс", "8А")

    welcome.tap(*START_BUTTON)
    test = program.window(TEST)
    width, height = test.size
    menu = height - TEST_SIZE[1]
    assert width == TEST_SIZE[0] and 0 < menu < 40, f"test window {width} x {height}"
    kitx.wait_until(lambda: not program.has_window(WELCOME), "the welcome window gone")

    def at(point):
        return point[0], menu + point[1]

    # Questions 1 to 20 right, 21 to 26 wrong, none chosen for 27: 20 right, 74 per cent.
    for question in range(1, 27):
        right = rights[question - 1]
        wander = (3, -2) if question % 3 == 0 else (0, 0)
        test.tap(*at(option_centre(right if question <= 20 else (right + 1) % 4)), wander)
        test.tap(*at(NEXT_BUTTON))
        accept(program, VERDICT, "Правильно" if question <= 20 else "Неправильно", TEST)
    test.tap(*at(RESULT_BUTTON))
    accept(program, VERDICT, "Неправильно", TEST)
    accept(program, COUNT, "20", TEST)
    test.tap(*program.menu_item_centre("Выход"))
    kitx.expect(program.wait_exit(), 0, "exit code")


def main(program_path, t1_path):
    expected = ("Петров Иван8А\r\nПроцент верных ответов\r\n 74 \r\n").encode("cp1251")
    with kitx.temporary_folder("test-") as folder:
        shutil.copyfile(t1_path, os.path.join(folder, "t1.txt"))
        with kittouch.Program(program_path, folder) as program:
            run_the_test(program, right_options(t1_path))
        with open(os.path.join(folder, "t2.txt"), "rb") as log:
            kitx.expect(log.read(), expected, "t2.txt")
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*(os.path.abspath(a) for a in sys.argv[1:3])))
