#!/usr/bin/python3
"""frog.exe under Wine, as a pupil at a Windows computer meets it: the window
as it opens, and clicks on organs that write their names on the line below
the picture."""

import os
import sys

import frog_on_screen as frog
import kitx
import winex


def check(window, folder):
    kitx.expect(window.geometry()[2:], (423, 455), "window size")
    # Wine maps the window before the program first paints it.
    opened = window.screenshot_when(os.path.join(folder, "opened.png"),
                                    lambda shot: window.pixel(shot, 5, 5) == frog.GREEN,
                                    "the window painted in its green background")
    kitx.expect(window.pixel(opened, 20, 440), frog.GREEN, "left of the name line")
    kitx.expect(kitx.colour_count(opened, frog.NAME_LINE), 1, "colours on the empty name line")
    r, g, b = window.pixel(opened, *frog.on_picture(2300, 1950))
    assert r > g + 60 and r > b + 60, f"no red heart under its hotspot: {(r, g, b)}"

    window.click(*frog.on_picture(2300, 1800))
    window.screenshot_when(os.path.join(folder, "heart.png"),
                           lambda shot: kitx.colour_count(shot, frog.NAME_LINE) > 1,
                           "a name on the name line after a click on the heart")
    window.click(*frog.on_picture(300, 300))
    window.screenshot_when(os.path.join(folder, "outside.png"),
                           lambda shot: kitx.colour_count(shot, frog.NAME_LINE) == 1,
                           "an empty name line after a click outside every organ")


def main(frog_exe):
    winex.require_wine()
    prefix = winex.prepare(os.environ["KIT_WINE_PREFIX"])
    locales = winex.russian_locale(os.environ["KIT_WINE_LOCALES"])
    with kitx.temporary_folder("frog-exe-") as folder, winex.Wine(prefix, locales) as wine:
        wine.start(frog_exe, cwd=folder)
        check(winex.window(frog.CAPTION, timeout=60), kitx.screenshots_folder(folder))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1])))
