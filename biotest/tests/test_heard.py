#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The whole test taken by keyboard with Orca, as a blind pupil takes it,
proven by what Orca says: the two sign-in boxes by their prompts; each question when the test window comes back, and
again as the name of the options on Tab, which lands on the first option;
each option as the arrows reach and choose it, without the frame's caption
before it;
the question on Orca's where-am-I; every verdict, the count and the grade.

usage: test_heard.py <program> <t1.txt>"""

import os
import shutil
import sys

import kitx
import screen_reader
from kit_windows import COUNT, TEST, VERDICT, WELCOME, questions
from test_on_screen import Run

FRAME_CAPTION = "варианты ответа"
WHERE_AM_I = "KP_Enter"  # Orca's desktop layout


def take_test(program, orca, t1_path):
    run = Run(program, os.path.dirname(t1_path))
    for prompt, entry in (("Введите Вашу фамилию и имя", "Петров Иван"), ("Введите класс", "8А")):
        orca.expect_heard(["Регистрация dialog.", f"{prompt} text."], f"the sign-in box «{prompt}»")
        run.sign_in(prompt, entry)
    kitx.give_keyboard_to(program.window(WELCOME))
    orca.expect_heard(["Начать тест push button."], "the welcome window")
    kitx.key("space")

    # Questions 1 to 20 right, 21 to 26 wrong, none chosen for 27: 20 right.
    for number, (prompt, options, right) in enumerate(questions(t1_path), start=1):
        kitx.give_keyboard_to(program.window(TEST))
        step = f"question {number}"
        orca.expect_heard([f"{prompt} label."], f"{step}: the question on coming back")
        chosen = right if number <= 20 else None if number == 27 else (right + 1) % 4
        kitx.key("Tab")
        orca.expect_heard([f"Вопрос {number} из 27: {prompt} panel.", f"{options[0]}.",
                           "not selected radio button"], f"{step}: Tab into the options")
        if chosen is not None:
            # Each arrow chooses the option it reaches: the first is chosen
            # by Down and back Up, no Space.
            steps = ([("Down", options[1]), ("Up", options[0])] if chosen == 0
                     else [("Down", option) for option in options[1:chosen + 1]])
            for key, option in steps:
                kitx.key(key)
                orca.expect_heard([f"{option}.", "selected radio button"], f"{step}: {key} to «{option}»")
        if number == 1:
            kitx.key(WHERE_AM_I)
            orca.expect_heard([f"Вопрос 1 из 27: {prompt}", f"{options[chosen]} radio button."],
                              "where am I in the options")
        kitx.key("Tab")
        command = "Далее" if number < 27 else "Результат"
        orca.expect_heard([f"{command} push button."], f"{step}: Tab to «{command}»")
        kitx.key("space")
        verdict = "Правильно" if number <= 20 else "Неправильно"
        orca.expect_heard([f"alert {verdict}."], f"{step}: the verdict")
        run.accept(VERDICT, verdict)

    orca.expect_heard([f"alert {COUNT}.", "20."], "the count of right answers")
    run.accept(COUNT, "20")
    kitx.give_keyboard_to(program.window(TEST))
    orca.expect_heard(["Хорошо label."], "the grade")
    caption_heard = [p for p in orca.phrases() if FRAME_CAPTION in p]
    kitx.expect(caption_heard, [], "phrases with the frame's caption")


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
