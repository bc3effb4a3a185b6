#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real organmatch as a native Wayland client of a Weston of the test's
own: its application id and exact size, three names dragged onto boxes and
one let go off every box, «ПРОВЕРКА», and «ВЫХОД» from the menu.

usage: organmatch_on_wayland.py <program> <desktop entry>"""

import os
import sys

import kitwl
import kitx
from kit_windows import ORGANMATCH as CAPTION, ORGANMATCH_SIZE, spoken

CLIENT_WIDTH, CLIENT_HEIGHT = ORGANMATCH_SIZE
BOX_LEFT = 0
NAME_LEFT = 448
ROW_TOP = [40, 80, 120, 160, 200, 240, 280, 320]
ROW_HEIGHT = 33
RESULT_LINE = (96, 424)
CHECK_BUTTON_CENTRE = (448 + 64, 360 + 44)
KEY = ["СЕРДЦЕ", "ПЕЧЕНЬ", "ЛЕГКИЕ", "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА",
       "ЖЕЛУДОК", "ТОНКИЙ И ТОЛСТЫЙ КИШЕЧНИК", "МОЧЕВОЙ ПУЗЫРЬ", "ПОЧКИ"]


def box_text(name):
    return name.split(" в коробке ")[0] if " в коробке " in name else ""


class Form1:
    def __init__(self, program, entry):
        self.program = program
        self.window = program.window(CAPTION)
        _, _, width, height = self.window.geometry()
        kitx.expect(width, CLIENT_WIDTH, "width of Form1")
        self.menu_height = height - CLIENT_HEIGHT
        assert 0 < self.menu_height < 40, f"Form1 {width} x {height}"
        kitwl.expect_application_id(self.window, entry)

    def point(self, x, y):
        return x, self.menu_height + y

    def row_centre(self, left, row):
        return self.point(left + 63, ROW_TOP[row - 1] + ROW_HEIGHT // 2)

    def drag_name(self, name_row, to):
        self.window.drag(*self.row_centre(NAME_LEFT, name_row), *to)

    def labels(self):
        return {(x, y): text for text, x, y, _, _ in self.program.window_labels(CAPTION)}

    def boxes(self):
        labels = self.labels()
        return [box_text(labels.get(self.point(BOX_LEFT, top), "")) for top in ROW_TOP]

    def names(self):
        labels = self.labels()
        return [labels.get(self.point(NAME_LEFT, top)) for top in ROW_TOP]


def check(program, shots, entry):
    form1 = Form1(program, entry)
    start = form1.window.screenshot(os.path.join(shots, "form1_start.png"))
    kitx.expect(form1.window.pixel(start, *form1.point(500, 20)), (255, 192, 192), "the window background")
    kitx.expect(form1.window.pixel(start, *form1.point(232, 144)), (192, 0, 0), "Line1 at the heart")
    kitx.expect(form1.names()[4], "СЕРДЦЕ", "fifth name at the start")

    form1.drag_name(5, form1.row_centre(BOX_LEFT, 1))  # «СЕРДЦЕ», right
    form1.drag_name(3, form1.row_centre(BOX_LEFT, 2))  # «ПЕЧЕНЬ», right
    form1.drag_name(2, form1.row_centre(BOX_LEFT, 8))  # «ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА», wrong
    kitx.expect_soon(form1.boxes, ["СЕРДЦЕ", "ПЕЧЕНЬ", "", "", "", "", "", "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА"],
                     "boxes after the drags")
    names_before = form1.names()
    form1.drag_name(1, form1.point(300, 20))  # let go over the background, off every box
    kitx.expect_soon(form1.names, names_before, "the names after a drop off every box")
    kitx.expect(form1.boxes()[2:7], [""] * 5, "the empty boxes after a drop off every box")
    form1.window.screenshot(os.path.join(shots, "form1_dropped.png"))

    form1.window.click(*form1.point(*CHECK_BUTTON_CENTRE))
    kitx.expect_soon(lambda: form1.labels().get(form1.point(*RESULT_LINE)), "ВЫ ДОПУСТИЛИ  6 ОШИБОК",
                     "result line")
    kitx.expect(form1.names(), [spoken(name) for name in KEY], "name column after the check")

    program.choose_menu_of(form1.window, "ВЫХОД")
    kitx.expect(program.wait_exit(), 0, "organmatch's exit code")


def main(path, entry):
    with kitx.temporary_folder("organmatch-") as folder, kitwl.Program(path, folder) as program:
        check(program, kitx.screenshots_folder(folder), entry)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
