#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""frog walked by keyboard with Orca, as a blind pupil walks it, proven by
what Orca says: the picture tells how to walk it as the window opens; Tab and
the arrows reach every organ in reading order, each heard by its name and
where it lies, so that the two lungs, the two liver lobes and the three parts
of the intestine sound different; a click on an organ is heard by the name
it puts on the name line."""

import os
import sys

import kitx
import screen_reader
from frog_by_keyboard import PICTURE_TITLE, STEP_KEYS, organ_of, reading_order
from kit_windows import FROG, on_frog_picture

WALK_HINT = ("Органы по порядку сверху вниз: Tab или стрелка вправо и вниз; "
             "обратно: Shift+Tab или стрелка влево и вверх")


def walk(program, orca):
    window = program.window(FROG)
    order = reading_order(program)
    kitx.give_keyboard_to(window)
    orca.expect_heard([f"{PICTURE_TITLE} image.", f"{WALK_HINT}."], "the picture as the window opens")

    for step, stop in enumerate(order):
        kitx.key(STEP_KEYS[step % len(STEP_KEYS)])
        orca.expect_heard([f"{stop} label."], f"organ {step + 1}")
    for organ in ("Легкие", "Печень", "Тонкий и толстый кишечник"):
        places = [stop for stop in order if organ_of(stop) == organ]
        kitx.expect(len(set(places)), len(places), f"the places of «{organ}» told apart")
        assert len(places) > 1, f"«{organ}» is named more than once"

    # The heart by the mouse: the focus stays, the name line is announced.
    window.click(*on_frog_picture(2300, 1800))
    orca.expect_heard(["notification Сердце."], "a click on the heart")
    return order


def main(frog):
    with kitx.temporary_folder("frog-") as folder, screen_reader.started() as orca:
        with kitx.Program(frog, folder) as program:
            try:
                walk(program, orca)
            finally:
                print("Orca said:\n" + "\n".join(orca.phrases()))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1])))
