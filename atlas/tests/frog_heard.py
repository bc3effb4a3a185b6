#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""frog walked by keyboard with Orca, as a blind pupil walks it, proven by
what Orca says: the window's title once as the window manager gives it the
keyboard; the picture tells how to walk it, and that places are as the
picture is seen while the organs' «правый» and «левый» are the frog's own;
Tab and the arrows reach every organ in reading order, each heard once by
its name, written as spoken («Лёгкие», «Жёлчный пузырь», «удалён»), and
where it lies, so that the two lungs, the two liver lobes and the three
parts of the intestine sound different; a click on an organ is heard by the
name it puts on the name line."""

import os
import sys

import kitx
import screen_reader
from frog_by_keyboard import PICTURE_TITLE, STEP_KEYS, organ_of, reading_order
from kit_windows import FROG, on_frog_picture
from screen_reader import said

WALK_HINT = ("Органы по порядку сверху вниз: Tab или стрелка вправо и вниз; "
             "обратно: Shift+Tab или стрелка влево и вверх. Место органа названо так, как видно на рисунке; "
             "«правый» и «левый» в названиях органов — стороны самой лягушки.")
SPOKEN_NAMES = ("Лёгкие", "Селезёнка", "Жёлчный пузырь на средней лопасти печени",
                "Правый яичник (левый яичник удалён)")


def walk(program, orca):
    program.window(FROG, active=True)
    orca.expect_heard([f"{FROG}.", f"{PICTURE_TITLE} {said('image')}.", WALK_HINT],
                      "the window and its picture as the window opens")

    for step, stop in enumerate(order := reading_order(program)):
        kitx.key(STEP_KEYS[step % len(STEP_KEYS)])
        orca.expect_heard([f"{stop} {said('label')}."], f"organ {step + 1}")
    for organ in ("Лёгкие", "Печень", "Тонкий и толстый кишечник"):
        places = [stop for stop in order if organ_of(stop) == organ]
        kitx.expect(len(set(places)), len(places), f"the places of «{organ}» told apart")
        assert len(places) > 1, f"«{organ}» is named more than once"
    organs = {organ_of(stop) for stop in order}
    for organ in SPOKEN_NAMES:
        assert organ in organs, f"«{organ}» not among the organs heard: {sorted(organs)}"

    walked = orca.phrases()
    kitx.expect(walked.count(f"{FROG}."), 1, "the window's title heard")
    kitx.expect(sum(WALK_HINT in phrase for phrase in walked), 1, "the picture's description heard on the walk")

    # The heart by the mouse: the name line is announced.
    window = program.window(FROG)
    window.click(*on_frog_picture(2300, 1800))
    orca.expect_heard([f"{said('notification')} Сердце."], "a click on the heart")
    window.click(*on_frog_picture(1300, 2000))
    orca.expect_heard([f"{said('notification')} Лёгкие."], "a click on a lung")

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
