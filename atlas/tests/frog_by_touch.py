#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real frog program on a headless mutter of the test's own, touched by
finger through the compositor's virtual touch screen: taps on the picture,
some sliding a few pixels as a finger does, name organs on the line below
it; a tap outside every organ clears it.

usage: frog_by_touch.py <program>"""

import os
import sys

import kittouch
import kitx
from kit_windows import FROG, FROG_HEART, FROG_NAME_LINE as NAME_LINE, FROG_SIZE
from kit_windows import on_frog_picture as on_picture, spoken


def name_line(program):
    x, y, w, h = NAME_LINE
    text = program.label_in(FROG, x, y, size=(w, h))
    assert text is not None, f"name line not found among {program.window_labels(FROG)}"
    return text


def check(program):
    window = program.window(FROG)
    kitx.expect(window.size, FROG_SIZE, "window size")
    kitx.expect(name_line(program), "", "name line at the start")
    steps = [
        (FROG_HEART, (0, 0), "Сердце", "the heart"),
        (on_picture(2800, 2500), (3, -2), "Поджелудочная железа", "the pancreas over the liver, sliding"),
        (on_picture(300, 300), (0, 0), "", "the picture outside every organ"),
        (on_picture(1300, 2000), (-4, 3), "Легкие", "a lung, sliding"),
        (on_picture(2300, 2450), (0, 0), "Желчный пузырь на средней лопасти печени", "the gall bladder"),
        (FROG_HEART, (2, 2), "Сердце", "the heart again, sliding"),
    ]
    for (x, y), wander, shown, where in steps:
        window.tap(x, y, wander)
        kitx.expect_soon(lambda: name_line(program), spoken(shown), f"after a tap on {where}")


def main(frog):
    with kitx.temporary_folder("frog-") as folder, kittouch.Program(frog, folder) as program:
        check(program)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1])))
