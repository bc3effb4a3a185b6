#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real test program where no X server answers and the Wayland
compositor has no seat (a Weston on its headless backend), started as a
session starts it, with no platform chosen for it: it falls back to Wayland
and shows the sign-in box, edit field painted, and goes on running.

usage: test_without_a_seat.py <program> <t1.txt>"""

import os
import shutil
import subprocess
import sys

import kitwl
import kitx
from kit_windows import SIGN_IN, WELCOME


def main(program_path, t1_path):
    env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "QT_IM_MODULE", "DISPLAY")}
    with kitx.temporary_folder("test-") as folder, kitx.temporary_folder("messages-") as messages:
        shutil.copyfile(t1_path, os.path.join(folder, "t1.txt"))
        with open(os.path.join(messages, "stderr"), "w+") as stderr:
            program = subprocess.Popen([program_path], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                                       stderr=stderr)
            try:
                def shown():
                    if program.poll() is not None:
                        stderr.seek(0)
                        raise AssertionError(f"test ended with {program.returncode}: {stderr.read()[-2000:]}")
                    # A window is mapped with its first picture: its edit field
                    # has been painted by then.
                    return [w["title"] for w in kitwl.scene() if w["pid"] == program.pid][:2]

                kitx.expect_soon(shown, [SIGN_IN, WELCOME], "windows from the top")
                assert program.poll() is None, f"test ended with {program.returncode} after the sign-in box"
            finally:
                kitx.end(program, patience=0)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
