#!/usr/bin/python3
"""The real organmatch driven by the keyboard alone, read back as a screen
reader gets it. A pupil tabs to each name, picks it up with Space, tabs to
its box and drops it there with Space, presses «ПРОВЕРКА» and hears «ВЫ
ДОПУСТИЛИ  0 ОШИБОК». A second pupil puts one name back with Esc, swaps two
names and hears their two errors counted as a drag's would be, and again on
a second check.

Usage: organmatch_by_keyboard.py PATH_TO_ORGANMATCH
"""

import os
import sys

import kitx
from organmatch_on_screen import CAPTION, KEY

BOXES = ["коробка 1, красная стрелка", "коробка 2, оранжевая стрелка", "коробка 3, сиреневая стрелка",
         "коробка 4, желтая стрелка", "коробка 5, коричневая стрелка", "коробка 6, оливковая стрелка",
         "коробка 7, темно-желтая стрелка", "коробка 8, фиолетовая стрелка"]
CHECK = "ПРОВЕРКА"
DESCRIPTION = "object:property-change:accessible-description"


class Pupil:
    """Works the exercise with Tab, Space and Esc, and keeps what a screen
    reader would say: each focused control and each description it is told."""

    def __init__(self, program):
        self.program = program
        window = self.window = program.window(CAPTION)
        self.events = kitx.Events("object:state-changed:focused", DESCRIPTION)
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

    def press(self, key_name, told=None, then_focus=False):
        """Presses a key on the focused control; told: the description the
        focused control is then given; then_focus: the focus moves on."""
        self.events.take()
        kitx.key(key_name)
        if told is not None:
            _, _, name, _ = self.events.wait(DESCRIPTION, name=self.focus)
            self.heard.append(f"{name}: {self.description(name)}")
            kitx.expect(self.description(name), told, f"description of «{name}» after {key_name}")
        if then_focus:
            _, _, self.focus, _ = self.events.wait("object:state-changed:focused", detail=1)
            self.heard.append(self.focus)

    def description(self, name):
        import pyatspi
        found = [n.description for n in self.program.nodes(pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON)
                 if n.name == name]
        return found[0] if found else None

    def place(self, name, box):
        self.tab_to(name)
        self.heard.append(name)
        self.press("space", told="взято")
        self.tab_to(box)
        self.heard.append(box)
        # The filled box takes no more focus, which goes on to the next control.
        self.press("space", then_focus=True)
        kitx.expect(self.description(box), name, f"what «{box}» holds")

    def check(self, phrase):
        self.tab_to(CHECK)
        self.press("space", told=phrase)
        result = self.program.label_at(*self.result_line())
        kitx.expect(result, phrase, "the result line")

    def result_line(self):
        import pyatspi
        [line] = [n for n in self.program.nodes(pyatspi.ROLE_LABEL)
                  if n.name.startswith("ВЫ ДОПУСТИЛИ")]
        return kitx.extents(line)[:2]


def locked_boxes(program):
    import pyatspi
    return [n.name for n in program.nodes(pyatspi.ROLE_LABEL)
            if n.name.startswith("коробка") and not n.getState().contains(pyatspi.STATE_SENSITIVE)]


def all_right(path, folder):
    with kitx.Program(path, folder) as program:
        pupil = Pupil(program)
        for row in range(8):
            pupil.place(KEY[row], BOXES[row])
        kitx.expect(sorted(locked_boxes(program)), sorted(BOXES), "boxes told as disabled")
        pupil.check("ВЫ ДОПУСТИЛИ  0 ОШИБОК")
        print("\n".join(kitx.dump_tree(program.accessible())))
        print("heard: " + " | ".join(pupil.heard))


def two_swapped(path, folder):
    with kitx.Program(path, folder) as program:
        pupil = Pupil(program)
        pupil.tab_to("СЕРДЦЕ")
        pupil.press("space", told="взято")
        pupil.press("Escape", told="")
        placed = {0: "ЛЕГКИЕ", 2: "СЕРДЦЕ"}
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
