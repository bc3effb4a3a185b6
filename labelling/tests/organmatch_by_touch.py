#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real organmatch on a headless mutter of the test's own, worked by
finger through the compositor's virtual touch screen: all eight names slid
onto boxes (five right, three wrong), one of them first lifted off every box
and so back in its place, «ПРОВЕРКА» tapped, and «ВЫХОД» tapped in the menu.

usage: organmatch_by_touch.py <program>"""

import os
import sys

import kittouch
import kitx
from kit_windows import ORGANMATCH as CAPTION, ORGANMATCH_SIZE, spoken

CLIENT_WIDTH, CLIENT_HEIGHT = ORGANMATCH_SIZE
BOX_LEFT = 0
NAME_LEFT = 448
ROW_TOP = [40, 80, 120, 160, 200, 240, 280, 320]
ROW_HEIGHT = 33
RESULT_LINE = (96, 424)
CHECK_BUTTON_CENTRE = (448 + 64, 360 + 44)
# The names as they stand at the start, row by row, and the box each belongs in.
KEY = ["СЕРДЦЕ", "ПЕЧЕНЬ", "ЛЕГКИЕ", "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА",
       "ЖЕЛУДОК", "ТОНКИЙ И ТОЛСТЫЙ КИШЕЧНИК", "МОЧЕВОЙ ПУЗЫРЬ", "ПОЧКИ"]


def box_text(name):
    return name.split(" в коробке ")[0] if " в коробке " in name else ""


class Form1:
    def __init__(self, program):
        self.program = program
        self.window = program.window(CAPTION)
        width, height = self.window.size
        kitx.expect(width, CLIENT_WIDTH, "width of Form1")
        self.menu_height = height - CLIENT_HEIGHT
        assert 0 < self.menu_height < 40, f"Form1 {width} x {height}"

    def point(self, x, y):
        return x, self.menu_height + y

    def row_centre(self, left, row):
        return self.point(left + 63, ROW_TOP[row - 1] + ROW_HEIGHT // 2)

    def slide_name(self, name_row, to):
        self.window.drag(*self.row_centre(NAME_LEFT, name_row), *to)

    def labels(self):
        return {(x, y): text for text, x, y, _, _ in self.program.window_labels(CAPTION)}

    def boxes(self):
        labels = self.labels()
        return [box_text(labels.get(self.point(BOX_LEFT, top), "")) for top in ROW_TOP]

    def names(self):
        labels = self.labels()
        return [labels.get(self.point(NAME_LEFT, top)) for top in ROW_TOP]


def check(program):
    form1 = Form1(program)
    names = form1.names()
    kitx.expect(names[4], "СЕРДЦЕ", "fifth name at the start")
    row_of = {name: row for row, name in enumerate(names, 1)}

    form1.slide_name(row_of["ПЕЧЕНЬ"], form1.point(300, 20))  # lifted off every box
    kitx.expect_soon(form1.names, names, "the names after a name lifted off every box")
    kitx.expect(form1.boxes(), [""] * 8, "the boxes after a name lifted off every box")

    # Five names onto their own boxes, three onto one another's.
    wanted = KEY[:5] + [KEY[6], KEY[7], KEY[5]]
    for box, name in enumerate(wanted, 1):
        form1.slide_name(row_of[spoken(name)], form1.row_centre(BOX_LEFT, box))
    kitx.expect_soon(form1.boxes, [spoken(name) for name in wanted], "the boxes after the slides")

    form1.window.tap(*form1.point(*CHECK_BUTTON_CENTRE))
    kitx.expect_soon(lambda: form1.labels().get(form1.point(*RESULT_LINE)), "ВЫ ДОПУСТИЛИ  3 ОШИБКИ",
                     "result line")

    x, y = program.menu_item_centre("ВЫХОД")
    form1.window.tap(x, y)
    kitx.expect(program.wait_exit(), 0, "organmatch's exit code")


def main(path):
    with kitx.temporary_folder("organmatch-") as folder, kittouch.Program(path, folder) as program:
        check(program)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1])))
