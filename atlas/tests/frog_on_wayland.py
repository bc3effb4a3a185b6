#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real frog program as a native Wayland client of a Weston of the
test's own: its application id, the window drawn at its exact size, clicks
on the picture that name organs on the line below it; and, in a session
with an X server as well, the program on X.

usage: frog_on_wayland.py <program> <desktop entry>"""

import os
import sys

import kitwl
import kitx
from kit_windows import FROG, FROG_HEART, FROG_NAME_LINE as NAME_LINE, FROG_SIZE, GREEN
from kit_windows import on_frog_picture as on_picture, spoken


def name_line(program):
    x, y, w, h = NAME_LINE
    text = program.label_in(FROG, x, y, size=(w, h))
    assert text is not None, f"name line not found among {program.window_labels(FROG)}"
    return text


def check(program, folder, entry):
    window = program.window(FROG)
    kitx.expect(window.geometry()[2:], FROG_SIZE, "window size")
    kitwl.expect_application_id(window, entry)

    opened = window.screenshot(os.path.join(folder, "opened.png"))
    kitx.expect(window.pixel(opened, 5, 5), GREEN, "window background")
    kitx.expect(window.pixel(opened, FROG_SIZE[0] - 1, FROG_SIZE[1] - 1), GREEN, "bottom-right corner")
    kitx.expect(kitx.colour_count(opened, NAME_LINE), 1, "colours on the empty name line")
    r, g, b = window.pixel(opened, *on_picture(2300, 1950))
    assert r > g + 60 and r > b + 60, f"no red heart under its hotspot: {(r, g, b)}"
    kitx.expect(name_line(program), "", "name line at the start")

    steps = [
        (FROG_HEART, "Сердце", "the heart"),
        (on_picture(2800, 2500), "Поджелудочная железа", "the pancreas over the liver"),
        ((10, 200), "Поджелудочная железа", "the green background"),
        (on_picture(1300, 2000), "Легкие", "a lung"),
        (on_picture(300, 300), "", "the picture outside every organ"),
        (on_picture(2300, 2450), "Желчный пузырь на средней лопасти печени", "the gall bladder"),
    ]
    for (x, y), shown, where in steps:
        window.click(x, y)
        kitx.expect_soon(lambda: name_line(program), spoken(shown), f"after a click on {where}")

    window.screenshot_when(os.path.join(folder, "named.png"),
                           lambda named: kitx.colour_count(named, NAME_LINE) > 1,
                           "the organ's name drawn on the name line")


def main(frog, entry):
    with kitx.temporary_folder("frog-") as folder, kitwl.Program(frog, folder) as program:
        check(program, kitx.screenshots_folder(folder), entry)
    kitwl.expect_on_x11_first(frog, FROG)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
