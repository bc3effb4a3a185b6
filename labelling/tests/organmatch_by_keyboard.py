#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real organmatch driven by the keyboard alone, read back as a screen
reader gets it. A pupil tabs to each name, picks it up with Space, tabs to
its box and drops it there with Space, presses «ПРОВЕРКА» and is told «ВЫ
ДОПУСТИЛИ  0 ОШИБОК». A second pupil puts one name back with Esc, swaps two
names and is told their two errors counted as a drag's would be, and again
on a second check. Each outcome comes as a notification, shown to assistive
technology alone.

Usage: organmatch_by_keyboard.py PATH_TO_ORGANMATCH
"""

import os
import sys

import kitx
from organmatch_on_screen import CAPTION, KEY_TOLD as KEY

BOXES = ["коробка 1, красная стрелка; конец стрелки: вверху, посередине",
         "коробка 2, оранжевая стрелка; конец стрелки: выше середины, слева",
         "коробка 3, сиреневая стрелка; конец стрелки: вверху, у левого края",
         "коробка 4, жёлтая стрелка; конец стрелки: выше середины, справа",
         "коробка 5, коричневая стрелка; конец стрелки: в середине, у правого края",
         "коробка 6, оливковая стрелка; конец стрелки: ниже середины, посередине",
         "коробка 7, тёмно-жёлтая стрелка; конец стрелки: внизу, справа",
         "коробка 8, фиолетовая стрелка; конец стрелки: в середине, посередине"]
CHECK = "ПРОВЕРКА"
SHOWN = "object:state-changed:showing"


class Pupil:
    """Works the exercise with Tab, Space and Esc, and keeps what a screen
    reader would say: each focused control and each notification."""

    def __init__(self, program):
        self.program = program
        window = self.window = program.window(CAPTION)
        self.events = kitx.Events("object:state-changed:focused", SHOWN)
        if kitx.window_manager_running():
            # The window manager gives the window the keyboard as it opens.
            program.window(CAPTION, active=True)
        else:
            kitx.give_keyboard_to(window)
            self.events.wait("object:state-changed:focused", detail=1, name=CHECK)
        self.focus = CHECK
        self.heard = [CHECK]

    def tab_to(self, name):
        for _ in range(20):
            if self.focus == name:
                return
            _, self.focus = self.events.focus_after("Tab")
            kitx.expect_focus_mark(self.window, f"Tab onto «{self.focus}»")
        raise AssertionError(f"Tab never reached «{name}»")

    def press(self, key_name, told):
        """Presses a key on the focused control and waits for the notification."""
        self.events.take()
        kitx.key(key_name)
        self.events.wait(SHOWN, role="notification", name=told, detail=1)
        self.heard.append(told)

    def place(self, name, box):
        self.tab_to(name)
        self.heard.append(name)
        self.press("space", f"{name} взято")
        self.tab_to(box)
        self.heard.append(box)
        row = BOXES.index(box) + 1
        self.press("space", f"{name} в коробке {row}")
        filled = [n.name for n in self.boxes() if n.name.startswith(f"{name} в коробке {row}, коробка закрыта")]
        kitx.expect(len(filled), 1, f"«{box}» named by what it holds")
        self.focus = filled[0]

    def boxes(self):
        import pyatspi
        return [n for n in self.program.nodes(pyatspi.ROLE_LABEL) if "коробк" in n.name]

    def check(self, phrase):
        self.tab_to(CHECK)
        self.press("space", phrase)
        result = self.program.label_at(*self.result_line())
        kitx.expect(result, phrase, "the result line")

    def result_line(self):
        import pyatspi
        [line] = [n for n in self.program.nodes(pyatspi.ROLE_LABEL)
                  if n.name.startswith("ВЫ ДОПУСТИЛИ")]
        return kitx.extents(line)[:2]


def locked_boxes(program):
    import pyatspi
    return [n.name.split(", ")[0] for n in program.nodes(pyatspi.ROLE_LABEL)
            if "коробка закрыта" in n.name and n.getState().contains(pyatspi.STATE_FOCUSABLE)]


def all_right(path, folder):
    with kitx.Program(path, folder) as program:
        pupil = Pupil(program)
        for row in range(8):
            pupil.place(KEY[row], BOXES[row])
        kitx.expect(sorted(locked_boxes(program)), sorted(f"{KEY[row]} в коробке {row + 1}" for row in range(8)),
                    "boxes told as locked, still focusable")
        pupil.check("ВЫ ДОПУСТИЛИ  0 ОШИБОК")
        print("\n".join(kitx.dump_tree(program.accessible())))
        print("heard: " + " | ".join(pupil.heard))


def two_swapped(path, folder):
    with kitx.Program(path, folder) as program:
        pupil = Pupil(program)
        pupil.tab_to("СЕРДЦЕ")
        pupil.press("space", "СЕРДЦЕ взято")
        pupil.press("Escape", "СЕРДЦЕ положено обратно")
        placed = {0: "ЛЁГКИЕ", 2: "СЕРДЦЕ"}
        for row in range(8):
            pupil.place(placed.get(row, KEY[row]), BOXES[row])
        pupil.check("ВЫ ДОПУСТИЛИ  2 ОШИБКИ")
        pupil.check("ВЫ ДОПУСТИЛИ  4 ОШИБКИ")


def main():
    path = os.path.abspath(sys.argv[1])
    with kitx.temporary_folder("organmatch-") as folder:
        all_right(path, folder)
        two_swapped(path, folder)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
