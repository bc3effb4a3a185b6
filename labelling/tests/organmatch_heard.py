#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""organmatch done by keyboard with Orca, as a blind pupil does it, proven by
what Orca says: the exercise's own title, with the way to the instruction
(F10), as the window opens; the instruction read as its window opens from
the menu and closed with Esc; a name picked up, exchanged for another and put
back; each of the eight names placed, hearing where each box's arrow ends
and the names written as spoken («ЛЁГКИЕ», «жёлтая»); a filled box
reviewed, which says what it holds and takes no second name; the result of
«ПРОВЕРКА», and again on a second check; after it each box with the right
name the check wrote beside it.

Usage: organmatch_heard.py PATH_TO_ORGANMATCH
"""

import os
import re
import sys

import kitx
import screen_reader
from organmatch_by_keyboard import BOXES, CHECK, Pupil
from kit_windows import ORGANMATCH_TOLD
from organmatch_on_screen import CAPTION, KEY_TOLD as KEY
from screen_reader import said

INSTRUCTION = "Инструкция"
TITLE = ORGANMATCH_TOLD + "."


def read_the_instruction(program, orca, pupil):
    kitx.key("F10")
    orca.expect_heard(["ОБ АВТОРЕ."], "F10 on the menu bar")
    kitx.key("Right")
    orca.expect_heard(["О ПРОГРАММЕ."], "along the menu bar")
    kitx.key("Return")
    heard = orca.expect_heard([f"{INSTRUCTION}.", re.compile(rf"Перетащи название .* {said('label')}\.")],
                              "the instruction read as its window opens")
    [text] = [phrase for phrase in heard if phrase.startswith("Перетащи название")]
    for words in ("клавишей Tab дойди до названия и нажми Пробел", "щёлкни кнопку ПРОВЕРКА",
                  "это окно закрывает Escape"):
        assert words in text, f"the instruction without «{words}»: {text}"
    orca.mark()
    kitx.key("Escape")
    program.wait_closed(INSTRUCTION)
    # The window manager gives the keyboard back to the exercise.
    orca.expect_heard([TITLE, f"{CHECK} {said('push button')}."], "back in the exercise")
    pupil.focus = CHECK


def exchange_and_put_back(orca, pupil):
    pupil.tab_to("ЛЁГКИЕ")
    orca.mark()
    kitx.key("space")
    orca.expect_heard([f"{said('notification')} ЛЁГКИЕ взято."], "picking up")
    pupil.tab_to("СЕРДЦЕ")
    orca.mark()
    kitx.key("space")
    orca.expect_heard([f"{said('notification')} СЕРДЦЕ взято, ЛЁГКИЕ положено обратно."], "another name instead")
    kitx.key("Escape")
    orca.expect_heard([f"{said('notification')} СЕРДЦЕ положено обратно."], "putting back")


def place_all(orca, pupil):
    for row, (name, box) in enumerate(zip(KEY, BOXES), start=1):
        pupil.tab_to(name)
        orca.mark()
        kitx.key("space")
        orca.expect_heard([f"{said('notification')} {name} взято."], f"picking up «{name}»")
        pupil.tab_to(box)
        orca.expect_heard([f"{box} {said('label')}."], f"Tab to box {row}")
        kitx.key("space")
        orca.expect_heard([f"{said('notification')} {name} в коробке {row}."], f"dropping «{name}»")
        pupil.focus = None


def review_a_filled_box(orca, pupil):
    pupil.tab_to(CHECK)
    orca.mark()
    kitx.key("Tab")
    orca.expect_heard([f"СЕРДЦЕ в коробке 1, коробка закрыта; {BOXES[0].split(', ', 1)[1]} {said('label')}."],
                      "a filled box reviewed")
    kitx.key("space")
    orca.expect_heard([f"{said('notification')} коробка закрыта."], "a filled box takes nothing more")
    pupil.focus = None


def check_twice(orca, pupil):
    for time in ("first", "second"):
        pupil.tab_to(CHECK)
        orca.mark()
        kitx.key("space")
        orca.expect_heard([f"{said('notification')} ВЫ ДОПУСТИЛИ  0 ОШИБОК."], f"the {time} check")


def boxes_after_the_check(orca, pupil):
    """Tab from the check round to the boxes: each tells the right name beside it."""
    for row, (name, box) in enumerate(zip(KEY, BOXES), start=1):
        for _ in range(1 if row == 1 else 2):
            kitx.key("Tab")
        arrow = box.split(", ", 1)[1]
        orca.expect_heard([f"{name} в коробке {row}, коробка закрыта; правильно: {name}; {arrow} {said('label')}."],
                          f"box {row} after the check")


def whole_run(orca):
    """What a whole run must and must not hold."""
    whole = orca.phrases()
    kitx.expect(whole.count(TITLE), 2, "the exercise's title, at the opening and back from the instruction")
    kitx.expect([p for p in whole if p.startswith(CAPTION)], [], "phrases with the atlas's title")
    for word in ("ЛЁГКИЕ", "жёлтая", "тёмно-жёлтая"):
        assert any(word in p for p in whole), f"«{word}» never heard"
    assert not any("ЛЕГКИЕ" in p for p in whole), "«ЛЕГКИЕ» heard without ё"

def main():
    path = os.path.abspath(sys.argv[1])
    with kitx.temporary_folder("organmatch-") as folder, screen_reader.started() as orca:
        with kitx.Program(path, folder) as program:
            try:
                pupil = Pupil(program)
                orca.expect_heard([TITLE, f"{CHECK} {said('push button')}."], "the window opening")
                read_the_instruction(program, orca, pupil)
                exchange_and_put_back(orca, pupil)
                place_all(orca, pupil)
                review_a_filled_box(orca, pupil)
                check_twice(orca, pupil)
                boxes_after_the_check(orca, pupil)
                whole_run(orca)
            finally:
                print("Orca said:\n" + "\n".join(orca.phrases()))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
