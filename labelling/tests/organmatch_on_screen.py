# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real organmatch on an X display: a pupil drags three names onto boxes,
presses «ПРОВЕРКА», reads the key and the result line, opens the instruction
and credits windows from the menu and leaves with «ВЫХОД», which closes them
all and ends the program.

Usage: organmatch_on_screen.py PATH_TO_ORGANMATCH
Screenshots go to $KIT_SCREENSHOTS when it names a folder.
"""

import os
import sys

import kitx
from kit_windows import ORGANMATCH as CAPTION, ORGANMATCH_SIZE

CLIENT_WIDTH, CLIENT_HEIGHT = ORGANMATCH_SIZE

# Client-area pixels (15 twips each) of the controls the pupil uses.
BOX_LEFT = 0
NAME_LEFT = 448
ROW_TOP = [40, 80, 120, 160, 200, 240, 280, 320]
ROW_HEIGHT = 33
RESULT_LINE = (96, 424)
CHECK_BUTTON_CENTRE = (448 + 64, 360 + 44)

KEY = ["СЕРДЦЕ", "ПЕЧЕНЬ", "ЛЕГКИЕ", "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА",
       "ЖЕЛУДОК", "ТОНКИЙ И ТОЛСТЫЙ КИШЕЧНИК", "МОЧЕВОЙ ПУЗЫРЬ", "ПОЧКИ"]
# The same names as the labels are named to a screen reader: as spoken.
KEY_TOLD = [name.replace("ЛЕГКИЕ", "ЛЁГКИЕ") for name in KEY]


def box_text(name):
    """What a box holds, from its accessible name: «СЕРДЦЕ в коробке 1, …»
    for a filled box, «коробка 1, …» for an empty one."""
    return name.split(" в коробке ")[0] if " в коробке " in name else ""


class Form1:
    def __init__(self, program):
        self.program = program
        self.window = program.window(CAPTION)
        left, top, width, height = self.window.geometry()
        kitx.expect(width, CLIENT_WIDTH, "width of Form1")
        self.menu_height = height - CLIENT_HEIGHT
        assert self.menu_height > 0, "Form1 has no menu bar above its client area"

    def point(self, x, y):
        """A client-area point as a point of the window's inside."""
        return x, self.menu_height + y

    def row_centre(self, left, row):
        return self.point(left + 63, ROW_TOP[row - 1] + ROW_HEIGHT // 2)

    def drag_name_onto_box(self, name_row, box_row):
        self.window.drag(*self.row_centre(NAME_LEFT, name_row), *self.row_centre(BOX_LEFT, box_row))

    def label_at(self, x, y):
        """Text of the visible label whose top-left corner is at a client point."""
        return self.program.label_at(*self.window.screen_point(*self.point(x, y)))

    def boxes(self):
        """What the boxes hold, told by their names."""
        import pyatspi
        places = {kitx.extents(node)[:2]: box_text(node.name) for node in self.program.nodes(pyatspi.ROLE_LABEL)}
        return [places.get(self.window.screen_point(*self.point(BOX_LEFT, top))) for top in ROW_TOP]

    def names(self):
        return [self.label_at(NAME_LEFT, top) for top in ROW_TOP]

    def pixel(self, shot, x, y):
        return self.window.pixel(shot, *self.point(x, y))


def check(program, shots):
    form1 = Form1(program)
    start = form1.window.screenshot(os.path.join(shots, "form1_start.png"))
    kitx.expect(form1.pixel(start, 500, 20), (255, 192, 192), "the window background")
    kitx.expect(form1.pixel(start, 232, 144), (192, 0, 0), "Line1 where it reaches the heart")
    kitx.expect(form1.label_at(*RESULT_LINE), None, "the result line before a check")
    kitx.expect(form1.names()[4], "СЕРДЦЕ", "fifth name at the start")
    # «ПРОВЕРКА» has the focus, as the window has the keyboard, but no key
    # has been pressed.
    kitx.give_keyboard_to(form1.window)
    kitx.expect_focus_mark(form1.window, "at the start", shown=False)

    form1.drag_name_onto_box(5, 1)  # «СЕРДЦЕ», right
    form1.drag_name_onto_box(3, 2)  # «ПЕЧЕНЬ», right
    form1.drag_name_onto_box(2, 8)  # «ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА», wrong
    kitx.expect_soon(form1.boxes, ["СЕРДЦЕ", "ПЕЧЕНЬ", "", "", "", "", "", "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА"],
                     "boxes after the drags")
    names = form1.names()
    assert names[1] == "" and names[2] == "" and names[4] == "", \
        f"the dragged names are not emptied: {names}"
    form1.window.screenshot(os.path.join(shots, "form1_dropped.png"))
    kitx.expect_focus_mark(form1.window, "after the drags", shown=False)

    form1.window.click(*form1.point(*CHECK_BUTTON_CENTRE))
    kitx.expect_soon(lambda: form1.label_at(*RESULT_LINE), "ВЫ ДОПУСТИЛИ  6 ОШИБОК", "result line")
    kitx.expect(form1.names(), KEY_TOLD, "name column after the check")
    form1.window.screenshot(os.path.join(shots, "form1_checked.png"))
    kitx.expect_focus_mark(form1.window, "after «ПРОВЕРКА»", shown=False)

    program.choose_menu("О ПРОГРАММЕ")
    instruction = program.window("Инструкция")
    instruction.screenshot(os.path.join(shots, "form2.png"))
    kitx.expect_focus_mark(instruction, "in the instruction window", shown=False)
    # No window manager places the new window: move it off Form1's menu.
    instruction.move(640, 0)
    program.choose_menu("ОБ АВТОРЕ")
    credits = program.window("Об авторе")
    credits.screenshot(os.path.join(shots, "form3.png"))
    kitx.expect_focus_mark(credits, "in the credits window", shown=False)
    credits.move(640, 300)

    program.choose_menu("ВЫХОД")
    kitx.expect(program.wait_exit(), 0, "organmatch's exit code")


def main(path):
    with kitx.temporary_folder("organmatch-") as folder, kitx.Program(path, folder) as program:
        check(program, kitx.screenshots_folder(folder))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1])))
