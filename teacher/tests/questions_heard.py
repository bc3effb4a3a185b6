#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's question editor worked by keyboard with Orca, proven by what
Orca says: the verdict reached by Tab and read; Ctrl+S saying the questions
are saved; «Удалить» saying which question went and how to get it back, and
what the test would say now; Ctrl+Z saying it is back, and the test would
take the questions again; a refused save saying why once its box is closed.

usage: questions_heard.py <teacher> <t1.txt>"""

import os
import re
import shutil
import sys

import kit_windows
import kitx
import screen_reader
from journal_on_screen import Teacher
from questions_on_screen import click_node

TABS = 40


def tab_until(orca, wanted, what):
    """Presses Tab until Orca says `wanted` (a pattern), at most TABS times."""
    for _ in range(TABS):
        kitx.key("Tab")
        try:
            return orca.expect_heard([wanted], what, timeout=2)
        except AssertionError:
            continue
    raise AssertionError(f"{what}: not reached by Tab; Orca said {orca.phrases()[-30:]}")


def notification(text):
    return re.compile("notification " + re.escape(text))


def work_the_editor(teacher, orca, classroom):
    import pyatspi

    window = teacher.window(kit_windows.TEACHER)
    kitx.give_keyboard_to(window)
    click_node(teacher, [pyatspi.ROLE_PAGE_TAB], "Вопросы")
    tab_until(orca, re.compile(r".*Тест примет эти вопросы\..*"), "the verdict")

    kitx.key("ctrl+s")
    orca.expect_heard([notification("Вопросы сохранены; прежний файл — t1.bak.")], "Ctrl+S")
    kitx.expect(os.path.exists(os.path.join(classroom, "t1.bak")), True, "t1.bak after Ctrl+S")

    tab_until(orca, re.compile(r"Удалить push button.*"), "«Удалить»")
    # Each command says what the test would say now, when that changed.
    deleted = re.compile(re.escape("notification Вопрос 1 удалён. Вернуть его: Ctrl+Z. Тест откажется начинать: ")
                         + ".*здесь файл кончается.*")
    kitx.key("space")
    orca.expect_heard([deleted], "«Удалить»")
    kitx.key("ctrl+z")
    orca.expect_heard([notification("Отменено: удаление вопроса 1. Тест примет эти вопросы.")], "Ctrl+Z")

    kitx.key("space")
    orca.expect_heard([deleted], "«Удалить» again")
    kitx.key("ctrl+s")
    orca.expect_heard([re.compile(r".*здесь файл кончается.*")], "the refusal's box")
    kitx.key("Return")
    orca.expect_heard([re.compile(r"notification Не сохранено\. .*здесь файл кончается.*")], "the refused save")


def main(teacher_path, t1_path):
    with kitx.temporary_folder("teacher-") as folder, screen_reader.started() as orca:
        classroom = os.path.join(folder, "класс")
        home = os.path.join(folder, "home")
        os.makedirs(classroom)
        os.makedirs(home)
        shutil.copyfile(t1_path, os.path.join(classroom, "t1.txt"))
        open(os.path.join(classroom, "t2.txt"), "wb").close()
        with Teacher(teacher_path, classroom, home) as teacher:
            try:
                work_the_editor(teacher, orca, classroom)
            finally:
                print("Orca said:\n" + "\n".join(orca.phrases()))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*(os.path.abspath(a) for a in sys.argv[1:3])))
