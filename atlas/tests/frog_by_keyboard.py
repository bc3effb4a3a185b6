#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real frog program driven by the keyboard alone, as a pupil who cannot
use a mouse meets it, read back as a screen reader gets it: Tab and the arrow
keys walk all twenty organs in reading order, each focused organ is told by
its name and where it lies («Лёгкие, вверху, у левого края»), and the name
line shows the organ's name alone, as a click does, and is announced."""

import os
import sys

import kitx
from frog_on_screen import name_line
from kit_windows import FROG, on_frog_picture

PICTURE_TITLE = "Вскрытая самка травяной лягушки"

# Tab into the picture, then every way of stepping on in turn.
STEP_KEYS = ["Tab", "Right", "Down", "Tab"]


def reading_order(program):
    """The organs' names in the order the keys are to walk them: their regions
    on the picture top to bottom, and left to right where two start at the
    same height. Read before any organ is named, so the name line is empty."""
    regions = sorted((y, x, name) for name, x, y, _, _ in program.labels() if name)
    kitx.expect(len(regions), 20, "organ regions on the picture")
    return [name for _, _, name in regions]


def organ_of(stop):
    """The organ's name of a stop named «Лёгкие, вверху, у левого края»."""
    return stop.split(", ")[0]


def check(program, folder):
    window = program.window(FROG)
    order = reading_order(program)
    events = kitx.Events("object:state-changed:focused", "object:property-change:accessible-name")
    kitx.give_keyboard_to(window)
    events.wait("object:state-changed:focused", detail=1, name=PICTURE_TITLE)

    organs = [organ_of(stop) for stop in order]
    for step, stop in enumerate(order):
        role, name = events.focus_after(STEP_KEYS[step % len(STEP_KEYS)])
        kitx.expect((role, name), ("label", stop), f"focus at step {step + 1}")
        kitx.expect(name_line(program, window), organs[step], f"name line at step {step + 1}")
        kitx.expect_focus_mark(window, f"step {step + 1}")
        if step == 0:
            focused = window.screenshot(os.path.join(folder, "heart.png"))
            # The heart's region (2160, 1680, 375 x 615 twips) outlined in black and white dots.
            left, top = on_frog_picture(2160, 1680)
            dots = {window.pixel(focused, left + i, top + row) for i in range(6) for row in (0, 1)}
            kitx.expect(dots, {(0, 0, 0), (255, 255, 255)}, "focus mark two pixels wide along the heart's top edge")

    # The line announces each change of its text; a name repeated is no change.
    announced = [name for kind, _, name, _ in events.history if kind.endswith("accessible-name")]
    changes = [organ for i, organ in enumerate(organs) if i == 0 or organs[i - 1] != organ]
    kitx.expect(announced, changes, "the name line's announced changes")

    kitx.expect(events.focus_after("Down"), ("image", PICTURE_TITLE), "after the last organ")
    kitx.expect(events.focus_after("Up"), ("label", order[-1]), "back from the picture")
    print("\n".join(kitx.dump_tree(program.accessible())))


def main(frog):
    with kitx.temporary_folder("frog-") as folder, kitx.Program(frog, folder) as program:
        check(program, folder)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1])))
