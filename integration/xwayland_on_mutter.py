#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The four real programs started as a GNOME Wayland session starts them
from its menu (a Wayland and an X server, no Qt platform chosen), on a
headless mutter of the test's own with its XWayland: each shows its window
on X, through XWayland, with the window class its desktop entry names
(StartupWMClass); and in 10 starts the test's sign-in box stands above the
welcome window, holds the keyboard and is given no minimise or maximise by
mutter.

usage: xwayland_on_mutter.py <frog> <organmatch> <test> <teacher> <t1.txt> <desktop entry folder>"""

import os
import shutil
import sys

import kitwl
import kitx
from kit_windows import FROG, ORGANMATCH, SIGN_IN, TEACHER, WELCOME

SIGN_IN_STARTS = 10


def startup_class(entry):
    with open(entry, encoding="utf-8") as lines:
        for line in lines.read().splitlines():
            if line.startswith("StartupWMClass="):
                return line.split("=", 1)[1]
    raise AssertionError(f"{entry} names no StartupWMClass")


def window_class(window):
    # WM_CLASS(STRING) = "instance", "class"
    return kitx.run("xprop", "-id", window.id, "WM_CLASS").split("=", 1)[1].split(",")[1].strip().strip('"')


def root_list(name):
    text = kitx.run("xprop", "-root", name).split("#", 1)
    return [int(w, 16) for w in text[1].replace(",", " ").split()] if len(text) > 1 else []


def allowed_actions(window):
    return kitx.run("xprop", "-id", window.id, "_NET_WM_ALLOWED_ACTIONS")


def check_sign_in(program):
    welcome = program.window(WELCOME)
    box = program.window(SIGN_IN, active=True)
    kitx.expect(int(kitx.focused_window().id), int(box.id), "the window with the keyboard")
    stacking = root_list("_NET_CLIENT_LIST_STACKING")
    assert stacking.index(int(box.id)) > stacking.index(int(welcome.id)), \
        "the sign-in box stands beneath the welcome window"
    actions = allowed_actions(box)
    assert "_NET_WM_ACTION_CLOSE" in actions, f"the sign-in box cannot be closed: {actions}"
    for action in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_VERT"):
        assert action not in actions, f"the sign-in box offers {action}"


def main(frog, organmatch, test, teacher, t1_path, entries):
    with kitx.temporary_folder("xwayland-") as folder:
        shutil.copyfile(t1_path, os.path.join(folder, "t1.txt"))
        programs = [(frog, FROG, "ru.frogkit.Frog"), (organmatch, ORGANMATCH, "ru.frogkit.OrganMatch"),
                    (test, WELCOME, "ru.frogkit.Test"), (teacher, TEACHER, "ru.frogkit.Teacher")]
        for path, caption, entry in programs:
            argv = [path, folder] if path == teacher else path
            with kitx.Program(argv, folder, kitwl.launch_as_in_a_session) as program:
                window = program.window(caption)
                kitx.expect(window_class(window), startup_class(os.path.join(entries, entry + ".desktop")),
                            f"«{caption}»'s window class")
        for _ in range(SIGN_IN_STARTS):
            with kitx.Program(test, folder, kitwl.launch_as_in_a_session) as program:
                check_sign_in(program)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*(os.path.abspath(a) for a in sys.argv[1:7])))
