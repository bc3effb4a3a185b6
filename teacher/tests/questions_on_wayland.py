#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's program as a native Wayland client of a Weston of the
test's own: its application id and exact size, the questions' tab opened by
a click, a question typed in Cyrillic, and «Сохранить» writing it into the
class's t1.txt, the old one kept as t1.bak.

usage: questions_on_wayland.py <teacher> <t1.txt> <desktop entry>"""

import os
import shutil
import sys

import kit_windows
import kitwl
import kitx

EDITED = "Где у лягушки сердце?"


def click_node(program, window, roles, name):
    def found():
        nodes = [node for node in program.nodes(*roles) if node.name == name]
        return nodes[0] if nodes else None

    x, y, width, height = kitx.extents(kitx.wait_until(found, f"«{name}» on the screen"))
    window.click(x + width // 2, y + height // 2)


def first_line(path):
    with open(path, "rb") as questions:
        return questions.read().split(b"\r\n")[0].decode("cp1251")


def main(teacher_path, t1_path, entry):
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

        with kitwl.Program([teacher_path, classroom], home, HOME=home,
                           XDG_CONFIG_HOME=os.path.join(home, ".config")) as teacher:
            window = teacher.window(kit_windows.TEACHER)
            kitx.expect(window.geometry()[2:], kit_windows.TEACHER_SIZE, "window size")
            kitwl.expect_application_id(window, entry)
            click_node(teacher, window, [pyatspi.ROLE_PAGE_TAB], "Вопросы")
            click_node(teacher, window, [pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY], "Вопрос")
            kitx.key("ctrl+a")
            teacher.type_into_field(EDITED)
            window.screenshot(os.path.join(shots, "edited.png"))
            click_node(teacher, window, [pyatspi.ROLE_PUSH_BUTTON], "Сохранить")
            kitx.expect_soon(lambda: first_line(os.path.join(classroom, "t1.txt")), EDITED, "the saved t1.txt")
            kitx.expect(open(os.path.join(classroom, "t1.bak"), "rb").read(), sample, "t1.bak")
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*(os.path.abspath(a) for a in sys.argv[1:4])))
