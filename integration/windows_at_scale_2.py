#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The four real programs as native Wayland clients of a Weston whose output
has a scale of 2 (KIT_WAYLAND_SCALE): each window exactly twice its size at
96 DPI. In the compositor's points each client area is its 96-DPI size, the
program draws it in buffers of scale 2 (wl_surface.set_buffer_scale), and on
the screen the frog's green client area fills exactly twice its width and
height in pixels.

usage: windows_at_scale_2.py <frog> <organmatch> <test> <teacher> <t1.txt>"""

import os
import shutil
import sys

import kitwl
import kitx
from kit_windows import (FROG, FROG_SIZE, GREEN, ORGANMATCH, ORGANMATCH_SIZE, TEACHER, TEACHER_SIZE, WELCOME,
                         WELCOME_SIZE)

SCALE = 2


def expect_buffer_scale(program, window):
    scales = {argument for _, argument in program.protocol_requests("wl_surface.set_buffer_scale")}
    kitx.expect(scales, {str(SCALE)}, f"the buffer scales «{window}» is drawn at")


def expect_doubled(program, caption, size, shots, menu=False):
    """The window's client area is size points (with a menu bar of some
    height above it, when menu), drawn at the output's scale; the pixels it
    covers, returned with the screenshot of them."""
    window = program.window(caption)
    x, y, width, height = window.geometry()
    if menu:
        assert 0 < height - size[1] < 40, f"«{caption}» {width} x {height}"
        height = size[1]
    kitx.expect((width, height), tuple(size), f"«{caption}»'s size in points")
    expect_buffer_scale(program, caption)
    path = os.path.join(shots, f"{program.name}.png")
    pixels = (x * SCALE, y * SCALE, width * SCALE, height * SCALE)
    kitx.run("import", "-window", "root", "-crop", "{2}x{3}+{0}+{1}".format(*pixels), "+repage", path)
    return pixels, path


def check_frog(frog, shots):
    with kitwl.Program(frog, "/", WAYLAND_DEBUG="client") as program:
        (left, top, width, height), _ = expect_doubled(program, FROG, FROG_SIZE, shots)
        kitx.expect((width, height), (FROG_SIZE[0] * 2, FROG_SIZE[1] * 2), "frog's client area in pixels")
        window = program.window(FROG)
        right, bottom = left + width, top + height
        corners = [(left, top), (right - 1, top), (left, bottom - 1), (right - 1, bottom - 1)]
        screen = os.path.join(shots, "screen.png")

        def drawn():
            kitx.run("import", "-window", "root", screen)
            return all(window.pixel(screen, x, y) == GREEN for x, y in corners)

        kitx.wait_until(drawn, "frog's client area green to its four corner pixels")
        for x, y in [(right, top + height // 2), (left + width // 2, bottom), (left - 1, top + height // 2)]:
            assert window.pixel(screen, x, y) != GREEN, f"pixel {x}, {y} outside frog's client area is green"


def main(frog, organmatch, test, teacher, t1_path):
    with kitx.temporary_folder("scale-2-") as folder:
        shots = kitx.screenshots_folder(folder)
        check_frog(frog, shots)
        with kitwl.Program(organmatch, folder, WAYLAND_DEBUG="client") as program:
            expect_doubled(program, ORGANMATCH, ORGANMATCH_SIZE, shots, menu=True)
        shutil.copyfile(t1_path, os.path.join(folder, "t1.txt"))
        with kitwl.Program(test, folder, WAYLAND_DEBUG="client") as program:
            expect_doubled(program, WELCOME, WELCOME_SIZE, shots)
        classroom = os.path.join(folder, "класс")
        home = os.path.join(folder, "home")
        os.makedirs(classroom)
        os.makedirs(home)
        shutil.copyfile(t1_path, os.path.join(classroom, "t1.txt"))
        open(os.path.join(classroom, "t2.txt"), "wb").close()
        with kitwl.Program([teacher, classroom], home, WAYLAND_DEBUG="client", HOME=home,
                           XDG_CONFIG_HOME=os.path.join(home, ".config")) as program:
            expect_doubled(program, TEACHER, TEACHER_SIZE, shots)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*(os.path.abspath(a) for a in sys.argv[1:6])))
