#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""organmatch done by keyboard with Orca, as a blind pupil does it, proven by
what Orca says: the instruction read as its window opens from the menu (F10)
and closed with Esc; a name picked up, exchanged for another and put back;
each of the eight names placed, hearing where each box's arrow ends; a filled
box reviewed, which says what it holds and takes no second name; the result
of «ПРОВЕРКА», and again on a second check.

Usage: organmatch_heard.py PATH_TO_ORGANMATCH
"""

import os
import re
import sys

import kitx
import screen_reader
from organmatch_by_keyboard import BOXES, CHECK, Pupil
from organmatch_on_screen import CAPTION, KEY

INSTRUCTION = "Инструкция"


def read_the_instruction(program, orca, pupil):
    kitx.key("F10")
    orca.expect_heard(["ОБ АВТОРЕ."], "F10 on the menu bar")
    kitx.key("Right")
    orca.expect_heard(["О ПРОГРАММЕ."], "along the menu bar")
    kitx.key("Return")
    heard = orca.expect_heard([f"{INSTRUCTION}.", re.compile(r"Перетащи название .* label\.")],
                              "the instruction read as its window opens")
    [text] = [phrase for phrase in heard if phrase.startswith("Перетащи название")]
    for words in ("клавишей Tab дойди до названия и нажми Пробел", "щелкни кнопку ПРОВЕРКА",
                  "это окно закрывает Escape"):
        assert words in text, f"the instruction without «{words}»: {text}"
    orca.mark()
    kitx.key("Escape")
    program.wait_closed(INSTRUCTION)
    kitx.give_keyboard_to(program.window(CAPTION))
    orca.expect_heard([f"{CHECK} push button."], "back in the exercise")
    pupil.focus = CHECK


def exchange_and_put_back(orca, pupil):
    pupil.tab_to("ЛЕГКИЕ")
    orca.mark()
    kitx.key("space")
    orca.expect_heard(["notification ЛЕГКИЕ взято."], "picking up")
    pupil.tab_to("СЕРДЦЕ")
    orca.mark()
    kitx.key("space")
    orca.expect_heard(["notification СЕРДЦЕ взято, ЛЕГКИЕ положено обратно."], "another name instead")
    kitx.key("Escape")
    orca.expect_heard(["notification СЕРДЦЕ положено обратно."], "putting back")


def place_all(orca, pupil):
    for row, (name, box) in enumerate(zip(KEY, BOXES), start=1):
        pupil.tab_to(name)
        orca.mark()
        kitx.key("space")
        orca.expect_heard([f"notification {name} взято."], f"picking up «{name}»")
        pupil.tab_to(box)
        orca.expect_heard([f"{box} label."], f"Tab to box {row}")
        kitx.key("space")
        orca.expect_heard([f"notification {name} в коробке {row}."], f"dropping «{name}»")
        pupil.focus = None


def review_a_filled_box(orca, pupil):
    pupil.tab_to(CHECK)
    orca.mark()
    kitx.key("Tab")
    orca.expect_heard([f"СЕРДЦЕ в коробке 1, коробка закрыта; {BOXES[0].split(', ', 1)[1]} label."],
                      "a filled box reviewed")
    kitx.key("space")
    orca.expect_heard(["notification коробка закрыта."], "a filled box takes nothing more")
    pupil.focus = None


def check_twice(orca, pupil):
    for time in ("first", "second"):
        pupil.tab_to(CHECK)
        orca.mark()
        kitx.key("space")
        orca.expect_heard(["notification ВЫ ДОПУСТИЛИ  0 ОШИБОК."], f"the {time} check")


def main():
    path = os.path.abspath(sys.argv[1])
    with kitx.temporary_folder("organmatch-") as folder, screen_reader.started() as orca:
        with kitx.Program(path, folder) as program:
            try:
                pupil = Pupil(program)
                orca.expect_heard([f"{CHECK} push button."], "the window opening")
                read_the_instruction(program, orca, pupil)
                exchange_and_put_back(orca, pupil)
                place_all(orca, pupil)
                review_a_filled_box(orca, pupil)
                check_twice(orca, pupil)
            finally:
                print("Orca said:\n" + "\n".join(orca.phrases()))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
