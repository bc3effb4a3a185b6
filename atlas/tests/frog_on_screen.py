#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real frog program on an X display, as a pupil meets it: the window as
it opens, and clicks on the picture that name organs on the line below it."""

import os
import sys

import kitx
from kit_windows import FROG, FROG_HEART, FROG_NAME_LINE as NAME_LINE, FROG_SIZE, GREEN
from kit_windows import on_frog_picture as on_picture


def name_line(program, window):
    x, y, w, h = NAME_LINE
    text = program.label_at(*window.screen_point(x, y), size=(w, h))
    assert text is not None, f"name line not found among {program.labels()}"
    return text


def check(program, folder):
    window = program.window(FROG)
    kitx.expect(window.geometry()[2:], FROG_SIZE, "window size")

    opened = window.screenshot(os.path.join(folder, "opened.png"))
    kitx.expect(window.pixel(opened, 5, 5), GREEN, "window background")
    kitx.expect(window.pixel(opened, 20, 440), GREEN, "left of the name line")
    kitx.expect(kitx.colour_count(opened, NAME_LINE), 1, "colours on the empty name line")
    # The heart, red, at the top centre of the body cavity.
    r, g, b = window.pixel(opened, *on_picture(2300, 1950))
    assert r > g + 60 and r > b + 60, f"no red heart under its hotspot: {(r, g, b)}"
    kitx.expect(name_line(program, window), "", "name line at the start")
    # The picture has the focus, as the window has the keyboard, but no key
    # has been pressed.
    kitx.give_keyboard_to(window)
    kitx.expect_focus_mark(window, "at the start", shown=False)

    steps = [
        (FROG_HEART, "Сердце", "the heart"),
        (on_picture(2800, 2500), "Поджелудочная железа", "the pancreas over the liver"),
        ((10, 200), "Поджелудочная железа", "the green background"),
        ((212, 420), "Поджелудочная железа", "the name line"),
        ((48, 200), "Поджелудочная железа", "the picture box border"),
        # The name line is read by its accessible name, the name as spoken.
        (on_picture(1300, 2000), "Лёгкие", "a lung"),
        (on_picture(300, 300), "", "the picture outside every organ"),
        (on_picture(2300, 2450), "Жёлчный пузырь на средней лопасти печени", "the gall bladder"),
    ]
    for (x, y), shown, where in steps:
        window.click(x, y)
        kitx.expect_soon(lambda: name_line(program, window), shown, f"after a click on {where}")
        kitx.expect_focus_mark(window, f"after a click on {where}", shown=False)

    window.screenshot_when(os.path.join(folder, "named.png"),
                           lambda named: kitx.colour_count(named, NAME_LINE) > 1,
                           "the organ's name drawn on the name line")


def main(frog):
    with kitx.temporary_folder("frog-") as folder, kitx.Program(frog, folder) as program:
        check(program, kitx.screenshots_folder(folder))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1])))
