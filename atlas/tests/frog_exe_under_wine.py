#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""frog.exe under Wine, as a pupil at a Windows computer meets it: the window
as it opens, and clicks on organs that write their names on the line below
the picture; then its test build clicked on the centre of every hotspot,
each naming the organ the hotspot table gives for that point and raising
that name, as spoken, as a UI Automation notification for a screen reader.

usage: frog_exe_under_wine.py <frog.exe> <frog_probe.exe> <hotspot_map.cpp>
"""

import os
import re
import sys

import kit_windows as facts
import kitx
import winex

NAME_LINE_LABEL = "Label13"


def hotspots(table_source):
    """(left, top, width, height, organ name) of each hotspot, topmost first,
    as the atlas's table holds them."""
    text = open(table_source, encoding="utf-8").read()
    names = dict(re.findall(r'constexpr std::string_view (\w+) = "([^"]*)";', text))
    rows = re.findall(r'\{"Label\d+", (\d+), (\d+), (\d+), (\d+), (\w+|"[^"]*")\}', text)
    assert len(rows) == 20, f"{len(rows)} hotspots read from {table_source}"
    return [(*map(int, row[:4]), names[row[4]] if row[4] in names else row[4].strip('"')) for row in rows]


def organ_at(table, x, y):
    return next((name for left, top, width, height, name in table
                 if left <= x < left + width and top <= y < top + height), "")


def check_window(window, folder):
    kitx.expect(window.geometry()[2:], facts.FROG_SIZE, "window size")
    # Wine maps the window before the program first paints it.
    opened = window.screenshot_when(os.path.join(folder, "opened.png"),
                                    lambda shot: window.pixel(shot, 5, 5) == facts.GREEN,
                                    "the window painted in its green background")
    kitx.expect(window.pixel(opened, 20, 440), facts.GREEN, "left of the name line")
    kitx.expect(kitx.colour_count(opened, facts.FROG_NAME_LINE), 1, "colours on the empty name line")
    r, g, b = window.pixel(opened, *facts.on_frog_picture(2300, 1950))
    assert r > g + 60 and r > b + 60, f"no red heart under its hotspot: {(r, g, b)}"

    window.click(*facts.on_frog_picture(2300, 1800))
    window.screenshot_when(os.path.join(folder, "heart.png"),
                           lambda shot: kitx.colour_count(shot, facts.FROG_NAME_LINE) > 1,
                           "a name on the name line after a click on the heart")
    window.click(*facts.on_frog_picture(300, 300))
    window.screenshot_when(os.path.join(folder, "outside.png"),
                           lambda shot: kitx.colour_count(shot, facts.FROG_NAME_LINE) == 1,
                           "an empty name line after a click outside every organ")


def check_names(window, transcript, notifications, table):
    """Each click's name on the name line, and raised to UI Automation as
    spoken; a click outside every organ raises nothing."""
    raised = []
    for left, top, width, height, _ in table:
        x, y = left + width // 2, top + height // 2
        window.click(*facts.on_frog_picture(x, y))
        transcript.expect_soon(NAME_LINE_LABEL, organ_at(table, x, y), f"after a click at {x}, {y} twips")
        raised.append(facts.spoken(organ_at(table, x, y)))
        notifications.expect_soon(raised, f"the notifications after a click at {x}, {y} twips")
        # Outside every organ between two clicks, so that each name is painted anew.
        window.click(*facts.on_frog_picture(300, 300))
        transcript.expect_soon(NAME_LINE_LABEL, "", "after a click outside every organ")
    for title, kind, processing, _ in notifications.lines():
        assert title in (facts.FROG, "?"), f"a notification raised on the window «{title}»"
        kitx.expect((kind, processing), ("2", "1"), "a notification's kind and processing")


def main(frog_exe, probe_exe, table_source):
    winex.require_wine()
    table = hotspots(table_source)
    prefix = winex.prepare(os.environ["KIT_WINE_PREFIX"])
    locales = winex.russian_locale(os.environ["KIT_WINE_LOCALES"])
    with kitx.temporary_folder("frog-exe-") as folder, winex.Wine(prefix, locales) as wine:
        shots = kitx.screenshots_folder(folder)
        program = wine.start(frog_exe, cwd=folder)
        check_window(winex.window(facts.FROG, timeout=60), shots)
        program.terminate()
        kitx.wait_until(lambda: program.poll() is not None, "frog.exe ended")

        transcript = winex.Transcript(folder)
        notifications = winex.Notifications(folder)
        wine.start(probe_exe, cwd=folder, env={**transcript.environment(), **notifications.environment()})
        check_names(winex.window(facts.FROG, timeout=60), transcript, notifications, table)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*(os.path.abspath(arg) for arg in sys.argv[1:])))
