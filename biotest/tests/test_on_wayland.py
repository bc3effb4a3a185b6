#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real test program as a native Wayland client of a Weston of the
test's own. In 20 starts the sign-in box is a child of the welcome window
(the program asks the compositor so), stands above it and holds the
keyboard. Then a whole run: sign in typing Cyrillic, start the test, answer
27 questions by mouse, every verdict box over the question window and
accepted with Return, the result, and «Выход»; the result log then holds
the earlier record and the new one, byte for byte.

usage: test_on_wayland.py <program> <t1.txt> <desktop entry>"""

import os
import shutil
import sys

import kitwl
import kitx
from kit_windows import (COUNT, GRADE_TOLD, FRAME_MARGIN, GREEN, NEXT_BUTTON, RESULT_BUTTON, SIGN_IN, START_BUTTON,
                         TEST, TEST_SIZE, VERDICT, WELCOME, WELCOME_SIZE, option_centre, right_options)

STARTS = 20


def parent_of(program, child, parent):
    """Whether the program has made its window titled child a child of the
    one titled parent (xdg_toplevel.set_parent), by the requests it sent."""
    titles = {}
    for toplevel, title in program.protocol_requests("xdg_toplevel.set_title"):
        titles[toplevel] = title.strip('"')
    return any(titles.get(toplevel) == child and titles.get(argument) == parent
               for toplevel, argument in program.protocol_requests("xdg_toplevel.set_parent"))


def expect_sign_in_over_welcome(program, start):
    box = program.window(SIGN_IN, active=True)
    stacking = program.stacking()
    assert stacking[:2] == [SIGN_IN, WELCOME], f"start {start}: windows from the top {stacking}"
    assert parent_of(program, SIGN_IN, WELCOME), f"start {start}: the sign-in box has no parent"
    return box


def sign_in(program, prompt, entry):
    kitx.wait_until(lambda: prompt in (text for text, *_ in program.window_labels(SIGN_IN)),
                    f"the sign-in box «{prompt}»")
    expect_sign_in_over_welcome(program, "of the run")
    program.type_into_field(entry)
    kitx.key("Return")
    kitx.wait_until(lambda: prompt not in (text for text, *_ in program.labels()),
                    f"the sign-in box «{prompt}» closing")


def accept(program, caption, message, over):
    program.window(caption, active=True)
    kitx.expect(program.shown_message(), message, f"the message in «{caption}»")
    kitx.expect(program.stacking()[:2], [caption, over], f"«{message}» over «{over}»")
    kitx.key("Return")
    program.wait_closed(caption)


def run_the_test(program, shots, rights, entry):
    welcome = program.window(WELCOME)
    kitx.expect(welcome.geometry()[2:], WELCOME_SIZE, "welcome window size")
    kitwl.expect_application_id(welcome, entry)
    sign_in(program, "Введите Вашу фамилию и имя", "Петров Иван")
    sign_in(program, "Введите класс", "8А")
    welcome.screenshot_when(os.path.join(shots, "welcome.png"),
                            lambda shown: welcome.pixel(shown, 507, 300) == (255, 255, 255),
                            "the welcome window repainted where the boxes stood")

    welcome.click(*START_BUTTON)
    test = program.window(TEST)
    _, _, width, height = test.geometry()
    menu = height - TEST_SIZE[1]
    assert width == TEST_SIZE[0] and 0 < menu < 40, f"test window {width} x {height}"
    kitx.wait_until(lambda: not program.has_window(WELCOME), "the welcome window gone")

    def at(point):
        return point[0], menu + point[1]

    shown = test.screenshot(os.path.join(shots, "question.png"))
    kitx.expect(test.pixel(shown, *at(FRAME_MARGIN)), GREEN, "frame of question 1")
    # Questions 1 to 20 right, 21 to 26 wrong, none chosen for 27: 20 right, 74 per cent.
    for question in range(1, 27):
        right = rights[question - 1]
        test.click(*at(option_centre(right if question <= 20 else (right + 1) % 4)))
        test.click(*at(NEXT_BUTTON))
        accept(program, VERDICT, "Правильно" if question <= 20 else "Неправильно", TEST)
    test.click(*at(RESULT_BUTTON))
    accept(program, VERDICT, "Неправильно", TEST)
    accept(program, COUNT, "20", TEST)
    kitx.wait_until(lambda: GRADE_TOLD in (text for text, *_ in program.window_labels(TEST)),
                    f"the grade «{GRADE_TOLD}» among the labels")
    test.click(20, menu // 2)  # "Выход"
    kitx.expect(program.wait_exit(), 0, "exit code")


def main(program_path, t1_path, entry):
    earlier = ("Сидорова Анна7Б\r\nПроцент верных ответов\r\n 100 \r\n").encode("cp1251")
    expected = earlier + ("Петров Иван8А\r\nПроцент верных ответов\r\n 74 \r\n").encode("cp1251")
    with kitx.temporary_folder("test-") as folder:
        shots = kitx.screenshots_folder(folder)
        shutil.copyfile(t1_path, os.path.join(folder, "t1.txt"))
        for start in range(1, STARTS + 1):
            with kitwl.Program(program_path, folder, WAYLAND_DEBUG="client") as program:
                expect_sign_in_over_welcome(program, start)
        with open(os.path.join(folder, "t2.txt"), "wb") as log:
            log.write(earlier)
        with kitwl.Program(program_path, folder, WAYLAND_DEBUG="client") as program:
            run_the_test(program, shots, right_options(t1_path), entry)
        with open(os.path.join(folder, "t2.txt"), "rb") as log:
            kitx.expect(log.read(), expected, "t2.txt")
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*(os.path.abspath(a) for a in sys.argv[1:4])))
