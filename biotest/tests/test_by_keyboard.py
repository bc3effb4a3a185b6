#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real test program driven by the keyboard alone, read back as a screen
reader gets it: sign in, «Начать тест» with Space, each answer chosen by
the arrow keys alone among the options (entered at the first option, which
Tab does not choose; each arrow chooses the option it reaches; the window
named by the question's number), Tab to «Далее» and Return, every verdict
accepted with Return, then «Результат», the count and the grade.

usage: test_by_keyboard.py <program> <t1.txt>"""

import os
import shutil
import sys

import kitx
from kit_windows import COUNT, GRADE_TOLD, TEST, TEST_TOLD, VERDICT, WELCOME, questions
from test_on_screen import Run

FOCUSED = "object:state-changed:focused"


class Keys:
    """Presses keys and follows the focus as a screen reader announces it."""

    def __init__(self, program):
        self.program = program
        self.events = kitx.Events(FOCUSED)
        self.focus = (None, None)

    def into(self, caption):
        """Gives the window the keyboard and waits for its focused control."""
        import pyatspi
        kitx.give_keyboard_to(self.program.window(caption))
        self.program.window(caption, active=True)

        # The test window gives the focus to the question after each verdict.
        def focused():
            for node in self.program.nodes(pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON,
                                           pyatspi.ROLE_LABEL):
                if node.getState().contains(pyatspi.STATE_FOCUSED):
                    return node.getRoleName(), node.name
            return None

        self.events.take()
        self.focus = kitx.wait_until(focused, f"a focused control in «{caption}»")
        kitx.expect_focus_mark(self.program.window(caption), f"{self.focus} in «{caption}»")

    def press(self, key_name):
        self.focus = self.events.focus_after(key_name)
        kitx.expect_focus_mark(kitx.focused_window(), f"{key_name} onto {self.focus}")

    def tab_to(self, role, name=None):
        for _ in range(10):
            if self.focus[0] == role and name in (None, self.focus[1]):
                return
            self.press("Tab")
        raise AssertionError(f"Tab never reached the {role} «{name}»")

    def window_name(self):
        """The test window's name to a screen reader."""
        names = [n.name for n in self.program.top_levels()]
        told = [name for name in names if TEST_TOLD.fullmatch(name)]
        assert len(told) == 1, f"the test window among {names}"
        return told[0]


def answer(program, keys, options, chosen):
    """Chooses an option with the arrow keys alone (each arrow chooses the
    option it reaches; the first is reached by Down and back Up), or none,
    and goes on to the command."""
    import pyatspi
    if chosen is not None:
        keys.tab_to("radio button")
        kitx.expect(keys.focus, ("radio button", options[0]), "Tab into the options")
        steps = ["Down", "Up"] if chosen == 0 else ["Down"] * chosen
        for step in steps:
            keys.press(step)
        kitx.expect(keys.focus, ("radio button", options[chosen]), "the chosen option")
        kitx.wait_until(lambda: [n.name for n in program.nodes(pyatspi.ROLE_RADIO_BUTTON)
                                 if n.getState().contains(pyatspi.STATE_CHECKED)] == [options[chosen]],
                        f"«{options[chosen]}» chosen by the arrows alone")


def check(program, t1_path):
    run = Run(program, kitx.screenshots_folder(os.path.dirname(t1_path)))
    run.sign_in("Введите Вашу фамилию и имя", "Петров Иван")
    run.sign_in("Введите класс", "8А")
    keys = Keys(program)
    keys.into(WELCOME)
    kitx.expect(keys.focus, ("push button", "Начать тест"), "focus in the welcome window")
    kitx.key("space")
    keys.into(TEST)

    # Questions 1 to 20 right, 21 to 26 wrong, none chosen for 27: 20 right, 74 per cent.
    for number, (prompt, options, right) in enumerate(questions(t1_path), start=1):
        kitx.expect(keys.window_name(), f"{TEST}. Вопрос 1 из 27" if number == 1 else f"Вопрос {number} из 27",
                    f"the window's name at question {number}")
        answer(program, keys, options, right if number <= 20 else None if number == 27 else (right + 1) % 4)
        keys.tab_to("push button", "Далее" if number < 27 else "Результат")
        kitx.key("Return")
        kitx.expect_focus_mark(run.dialog(VERDICT), f"the verdict box of question {number}")
        run.accept(VERDICT, "Правильно" if number <= 20 else "Неправильно")
        if number < 27:
            keys.into(TEST)
    run.accept(COUNT, "20")
    # The grade «Хорошо», named as it is spoken.
    kitx.wait_until(lambda: GRADE_TOLD in (text for text, *_ in program.labels()),
                    f"the grade «{GRADE_TOLD}» among the labels")


def main(program_path, t1_path):
    with kitx.temporary_folder("test-") as folder:
        shutil.copyfile(t1_path, os.path.join(folder, "t1.txt"))
        with kitx.Program(program_path, folder) as program:
            check(program, os.path.join(folder, "t1.txt"))
            print("\n".join(kitx.dump_tree(program.accessible())))
        with open(os.path.join(folder, "t2.txt"), "rb") as log:
            kitx.expect(log.read(), "Петров Иван8А\r\nПроцент верных ответов\r\n 74 \r\n".encode("cp1251"),
                        "t2.txt")
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
