#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""organmatch under Wine, as a pupil at a Windows computer meets it: three
names dragged onto boxes, «ПРОВЕРКА», then the key in the name column and
the count on the result line, each drop and the check raised to UI
Automation for a screen reader, as a filled box's refusal and a name picked
up and put back by keyboard are, every label's text whole in the font Wine
gives it (Wine's copy of "MS Sans Serif", or without it the Liberation
fallback: the test runs once in each prefix). The texts are read from the
program's test build (organmatch_probe.exe), the colours from the screen.

usage: organmatch_exe_under_wine.py <organmatch_probe.exe>
"""

import os
import sys

import kitx
import organmatch_on_screen as linux
import winex

RESULT_LABEL = "Label11"


def check(window, transcript, notifications, shots):
    _, _, width, height = window.geometry()
    kitx.expect(width, linux.CLIENT_WIDTH, "width of Form1")
    menu = height - linux.CLIENT_HEIGHT
    assert 0 < menu < 40, f"Form1 is {width} x {height}: no menu bar above its client area"

    def point(x, y):
        return x, menu + y

    def row_centre(left, row):
        return point(left + 63, linux.ROW_TOP[row - 1] + linux.ROW_HEIGHT // 2)

    start = window.screenshot_when(os.path.join(shots, "form1_start.png"),
                                   lambda shot: window.pixel(shot, *point(500, 20)) == (255, 192, 192),
                                   "Form1 painted in its pink background")
    kitx.expect(window.pixel(start, *point(232, 144)), (192, 0, 0), "Line1 where it reaches the heart")

    kitx.wait_until(lambda: len(transcript.showing(linux.CAPTION)) >= 16, "the sixteen labels painted")
    before = len(transcript.lines())
    for name_row, box_row in ((5, 1), (3, 2), (2, 8)):
        window.drag(*row_centre(linux.NAME_LEFT, name_row), *row_centre(linux.BOX_LEFT, box_row))

    def changed():
        return sorted(text for _, _, _, text in transcript.lines()[before:])

    kitx.expect_soon(changed, ["", "", "", "ПЕЧЕНЬ", "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА", "СЕРДЦЕ"],
                     "the labels changed by the drags: three boxes filled, three names emptied")
    window.screenshot(os.path.join(shots, "form1_dropped.png"))

    window.click(*point(*linux.CHECK_BUTTON_CENTRE))
    transcript.expect_soon(RESULT_LABEL, "ВЫ ДОПУСТИЛИ  6 ОШИБОК", "the result line", window=linux.CAPTION)
    kitx.wait_until(lambda: set(linux.KEY) <= {text for _, text in transcript.showing(linux.CAPTION).values()},
                    "the key in the name column")
    window.screenshot(os.path.join(shots, "form1_checked.png"))
    cut = {name: text for name, (fit, text) in transcript.showing(linux.CAPTION).items() if fit != "whole"}
    kitx.expect(cut, {}, "labels too low for their text")
    raised = ["СЕРДЦЕ в коробке 1", "ПЕЧЕНЬ в коробке 2", "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА в коробке 8",
              "ВЫ ДОПУСТИЛИ  6 ОШИБОК"]
    notifications.expect_soon(raised, "the notifications of the drags and the check")

    # By keyboard from «ПРОВЕРКА», which the click has focused: a filled box
    # refuses, a name is picked up and put back.
    for key, told in (("Tab", None), ("space", "коробка закрыта"), ("Tab", None), ("space", "СЕРДЦЕ взято"),
                      ("Escape", "СЕРДЦЕ положено обратно")):
        kitx.key(key)
        if told:
            raised.append(told)
            notifications.expect_soon(raised, f"the notification of {key}")
    for title, kind, processing, _ in notifications.lines():
        assert title in (linux.CAPTION, "?"), f"a notification raised on the window «{title}»"
        kitx.expect((kind, processing), ("2", "1"), "a notification's kind and processing")


def main(probe):
    winex.require_wine()
    prefix = winex.prepare(os.environ["KIT_WINE_PREFIX"])
    locales = winex.russian_locale(os.environ["KIT_WINE_LOCALES"])
    with kitx.temporary_folder("organmatch-exe-") as folder, winex.Wine(prefix, locales) as wine:
        transcript = winex.Transcript(folder)
        notifications = winex.Notifications(folder)
        wine.start(probe, cwd=folder, env={**transcript.environment(), **notifications.environment()})
        check(winex.window(linux.CAPTION, timeout=60), transcript, notifications, kitx.screenshots_folder(folder))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1])))
