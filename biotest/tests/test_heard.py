#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The whole test taken by keyboard with Orca, as a blind pupil takes it,
proven by what Orca says, the window manager moving the keyboard from window
to window: the two sign-in boxes by their prompts; the test's title once;
each question once, when the test window comes back with it; each option as
the arrows reach and choose it, without the frame's caption before it; every
verdict as a plain window («Правильно рамка»), never as an alarm; the count;
the grade heard as a grade with its percentage.

usage: test_heard.py <program> <t1.txt>"""

import os
import shutil
import sys

import kitx
import screen_reader
from kit_windows import COUNT, GRADE_TOLD, TEST, VERDICT, questions
from screen_reader import said
from test_on_screen import Run

FRAME_CAPTION = "варианты ответа"
WHERE_AM_I = "KP_Enter"  # Orca's desktop layout
OK = "ОК"


def take_test(program, orca, t1_path):
    run = Run(program, os.path.dirname(t1_path))
    for prompt, entry in (("Введите Вашу фамилию и имя", "Петров Иван"), ("Введите класс", "8А")):
        orca.expect_heard([f"Регистрация {said('dialog')}.", f"{prompt} {said('text')}."],
                          f"the sign-in box «{prompt}»")
        run.sign_in(prompt, entry)
    orca.expect_heard([f"Начать тест {said('push button')}."], "the welcome window")
    kitx.key("space")

    # Questions 1 to 20 right, 21 to 26 wrong, none chosen for 27: 20 right.
    for number, (prompt, options, right) in enumerate(questions(t1_path), start=1):
        program.window(TEST, active=True)
        step = f"question {number}"
        # The window is named by the question's number, which Orca says as the
        # window comes back when it has the window's name by then; the title
        # only the first time.
        title = [f"{TEST}. Вопрос 1 из 27."] if number == 1 else []
        orca.expect_heard([*title, f"{prompt} {said('label')}."], f"{step}: the question on coming back")
        chosen = right if number <= 20 else None if number == 27 else (right + 1) % 4
        kitx.key("Tab")
        orca.expect_heard([f"Ответы {said('panel')}.", f"{options[0]}."], f"{step}: Tab into the options")
        if chosen is not None:
            # Each arrow chooses the option it reaches: the first is chosen
            # by Down and back Up, no Space.
            steps = ([("Down", options[1]), ("Up", options[0])] if chosen == 0
                     else [("Down", option) for option in options[1:chosen + 1]])
            for key, option in steps:
                kitx.key(key)
                orca.expect_heard([f"{option}.", f"{said('selected')} {said('radio button')}"],
                                  f"{step}: {key} to «{option}»")
        if number == 1:
            kitx.key(WHERE_AM_I)
            orca.expect_heard(["Ответы.", f"{options[chosen]} {said('radio button')}."],
                              "where am I in the options")
        kitx.key("Tab")
        command = "Далее" if number < 27 else "Результат"
        orca.expect_heard([f"{command} {said('push button')}."], f"{step}: Tab to «{command}»")
        kitx.key("space")
        verdict = "Правильно" if number <= 20 else "Неправильно"
        orca.expect_heard([f"{verdict} {said('frame')}.", f"{OK} {said('push button')}."], f"{step}: the verdict")
        run.accept(VERDICT, verdict)

    orca.expect_heard([f"{COUNT}: 20 {said('frame')}.", f"{OK} {said('push button')}."],
                      "the count of right answers")
    run.accept(COUNT, "20")
    orca.expect_heard([f"{GRADE_TOLD} {said('label')}."], "the grade")
    whole_run(orca, questions(t1_path))


def whole_run(orca, asked):
    """What a whole run must and must not hold."""
    whole = orca.phrases()
    kitx.expect([p for p in whole if FRAME_CAPTION in p], [], "phrases with the frame's caption")
    kitx.expect(sum(TEST in p for p in whole), 1, f"phrases with «{TEST}»")
    kitx.expect([p for p in whole if said("alert") in p.split()], [], "alarms")
    for number, (prompt, _, _) in enumerate(asked, start=1):
        kitx.expect(sum(prompt in p for p in whole), 1, f"question {number} heard")
        assert sum(f"Вопрос {number} из 27" in p for p in whole) <= 1, f"the number of question {number} repeated"


def main(program_path, t1_path):
    with kitx.temporary_folder("test-") as folder, screen_reader.started() as orca:
        shutil.copyfile(t1_path, os.path.join(folder, "t1.txt"))
        with kitx.Program(program_path, folder) as program:
            try:
                take_test(program, orca, os.path.join(folder, "t1.txt"))
            finally:
                print("Orca said:\n" + "\n".join(orca.phrases()))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
