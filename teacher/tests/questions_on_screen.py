#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's question editor on an X display: a question edited by
keyboard, «Пройти тест» starting the real program `test` on the edited
questions in a temporary folder of its own (the class's t1.txt and t2.txt
untouched, the folder gone once the test ends), then «Сохранить» writing the
class's t1.txt with the old one kept as t1.bak.

usage: questions_on_screen.py <teacher> <t1.txt>
Screenshots go to a temporary folder, or to $KIT_SCREENSHOTS when set."""

import os
import shutil
import signal
import sys

import kit_windows
import kitx
from journal_on_screen import Teacher

EDITED = "Frog heart?"


def children(pid):
    found = []
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/children") as listed:
            found += [int(child) for child in listed.read().split()]
    return found


def node_named(program, roles, name):
    nodes = [node for node in program.nodes(*roles) if node.name == name]
    return nodes[0] if nodes else None


def click_node(program, roles, name):
    node = kitx.wait_until(lambda: node_named(program, roles, name), f"«{name}» on the screen")
    x, y, width, height = kitx.extents(node)
    kitx.click_screen(x + width // 2, y + height // 2)


def first_line(path):
    with open(path, "rb") as questions:
        return questions.read().split(b"\r\n")[0].decode("cp1251")


def main(teacher_path, t1_path):
    import pyatspi

    sample = open(t1_path, "rb").read()
    with kitx.temporary_folder("teacher-") as folder:
        shots = kitx.screenshots_folder(folder)
        classroom = os.path.join(folder, "класс")
        home = os.path.join(folder, "home")
        os.makedirs(classroom)
        os.makedirs(home)
        shutil.copyfile(t1_path, os.path.join(classroom, "t1.txt"))
        open(os.path.join(classroom, "t2.txt"), "wb").close()

        with Teacher(teacher_path, classroom, home) as teacher:
            window = teacher.window(kit_windows.TEACHER)
            kitx.give_keyboard_to(window)
            click_node(teacher, [pyatspi.ROLE_PAGE_TAB], "Вопросы")
            click_node(teacher, [pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY], "Вопрос")
            kitx.key("ctrl+a")
            teacher.type_into_field(EDITED)
            window.screenshot(os.path.join(shots, "edited.png"))

            click_node(teacher, [pyatspi.ROLE_PUSH_BUTTON], "Пройти тест")
            test = kitx.wait_until(
                lambda: [pid for pid in children(teacher.process.pid)
                         if os.path.basename(os.readlink(f"/proc/{pid}/exe")) == "test"],
                "the test started by «Пройти тест»")[0]
            trial = os.readlink(f"/proc/{test}/cwd")
            assert os.path.realpath(trial) != os.path.realpath(classroom), "the trial runs in the class's folder"
            kitx.expect(first_line(os.path.join(trial, "t1.txt")), EDITED, "question 1 of the trial test")
            kitx.wait_until(lambda: kitx.run("xdotool", "search", "--onlyvisible", "--pid", str(test),
                                             check=False).split(), "the trial test's window")
            kitx.run("import", "-window", "root", "-depth", "8", os.path.join(shots, "trial.png"))
            os.kill(test, signal.SIGTERM)
            kitx.wait_until(lambda: not os.path.exists(trial), "the trial folder removed after the test")
            kitx.expect(open(os.path.join(classroom, "t1.txt"), "rb").read(), sample, "the class's t1.txt after the trial")
            kitx.expect(open(os.path.join(classroom, "t2.txt"), "rb").read(), b"", "the class's t2.txt after the trial")

            click_node(teacher, [pyatspi.ROLE_PUSH_BUTTON], "Сохранить")
            kitx.expect_soon(lambda: first_line(os.path.join(classroom, "t1.txt")), EDITED, "the saved t1.txt")
            kitx.expect(open(os.path.join(classroom, "t1.bak"), "rb").read(), sample, "t1.bak")
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*(os.path.abspath(a) for a in sys.argv[1:3])))
