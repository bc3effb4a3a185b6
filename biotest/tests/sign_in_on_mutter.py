#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real test program on a headless mutter of the test's own, GNOME's
compositor, with the title bars Qt draws on Wayland: in 20 starts the
sign-in box is a child of the welcome window, holds the keyboard and stands
above it (a finger put down in the middle of the monitor, where both stand,
lands on the box).

usage: sign_in_on_mutter.py <program> <t1.txt>"""

import os
import shutil
import sys

import kittouch
import kitx
from kit_windows import SIGN_IN, WELCOME

STARTS = 20


def expect_sign_in_over_welcome(program, start):
    program.window(WELCOME)
    program.window(SIGN_IN, active=True)
    kitx.expect(program.parent_title(SIGN_IN), WELCOME, f"start {start}: the sign-in box's parent")
    width, height = kittouch.screen_size()
    kitx.expect(program.topmost_at(width // 2, height // 2), SIGN_IN, f"start {start}: the window on top")


def main(program_path, t1_path):
    with kitx.temporary_folder("test-") as folder:
        shutil.copyfile(t1_path, os.path.join(folder, "t1.txt"))
        for start in range(1, STARTS + 1):
            with kittouch.Program(program_path, folder, decorations=True) as program:
                expect_sign_in_over_welcome(program, start)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*(os.path.abspath(a) for a in sys.argv[1:3])))
