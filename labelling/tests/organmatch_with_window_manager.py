# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real organmatch under a window manager (openbox), where windows have
frames, stack and can be minimised:

- another program's window kept above all others lies over box 1: a name let
  go there is that window's and changes nothing in the exercise, while a name
  let go over the uncovered box 8 lands as always;
- «О ПРОГРАММЕ» chosen while the instruction window is minimised shows that
  same window again.

Usage: organmatch_with_window_manager.py PATH_TO_ORGANMATCH
Screenshots go to $KIT_SCREENSHOTS when it names a folder.
"""

import os
import shutil
import subprocess
import sys

import kitx
from organmatch_on_screen import BOX_LEFT, Form1

# Windows of the class Xmessage stay above all others.
OPENBOX_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application class="Xmessage"><layer>above</layer></application>
  </applications>
</openbox_config>
"""


def start_openbox(folder):
    config = os.path.join(folder, "rc.xml")
    with open(config, "w") as out:
        out.write(OPENBOX_CONFIG)
    return kitx.start_window_manager(config)


def show_window_above(folder):
    """Another program's window, of the class openbox keeps above all others."""
    return subprocess.Popen(["xmessage", "-geometry", "100x60", "above"], cwd=folder,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def place_over_box_1(form1):
    """Puts the window kept above over box 1 (its centre, where a drag lets
    go), clear of the boxes below it."""
    drop = form1.window.screen_point(*form1.row_centre(BOX_LEFT, 1))
    corner = form1.window.screen_point(*form1.point(20, 20))
    # xmessage gives no process id to its window; it is the display's only one.
    found = kitx.wait_until(lambda: kitx.run("xdotool", "search", "--onlyvisible", "--class", "Xmessage",
                                             check=False).split(),
                            "the window kept above")
    cover = kitx.Window(found[-1])
    # The window manager puts the frame where asked; the inside lands below
    # and right of it by the frame's width, which the second move makes up.
    cover.move(*corner)
    x, y, _, _ = cover.geometry()
    cover.move(2 * corner[0] - x, 2 * corner[1] - y)

    def over_box_1():
        x, y, width, height = cover.geometry()
        return x <= drop[0] < x + width and y <= drop[1] < y + height

    kitx.wait_until(over_box_1, "the window kept above over box 1")


def pointer_at(x, y):
    values = dict(pair.split(":") for pair in kitx.run("xdotool", "getmouselocation").split())
    return (int(values["x"]), int(values["y"])) == (x, y)


def choose(program, caption):
    """Clicks a menu bar command. Under openbox this xdotool's own wait for
    the pointer (mousemove --sync) can stall for seconds after a drag, so the
    pointer is followed here."""
    x, y = program.menu_item_centre(caption)
    kitx.run("xdotool", "mousemove", str(x), str(y))
    kitx.wait_until(lambda: pointer_at(x, y), f"the pointer on «{caption}»")
    kitx.run("xdotool", "click", "--delay", "0", "1")


def check(program, shots):
    form1 = Form1(program)
    place_over_box_1(form1)
    # The press raises Form1, which stays below the window kept above. Drops
    # are handled in order, so once box 8 has its name the first drop would
    # have shown too.
    form1.drag_name_onto_box(5, 1)
    form1.drag_name_onto_box(3, 8)
    kitx.expect_soon(form1.boxes, ["", "", "", "", "", "", "", "ПЕЧЕНЬ"],
                     "boxes after a drop over the window above and one elsewhere")
    kitx.expect(form1.names()[4], "СЕРДЦЕ", "the name let go over the window above")
    kitx.run("import", "-window", "root", os.path.join(shots, "drop_under_window_above.png"))

    choose(program, "О ПРОГРАММЕ")
    instruction = program.window("Инструкция")
    kitx.run("xdotool", "windowminimize", "--sync", instruction.id)
    kitx.wait_until(lambda: not program.has_window("Инструкция"), "the instruction window minimised")
    choose(program, "О ПРОГРАММЕ")
    again = program.window("Инструкция")
    kitx.expect(again.id, instruction.id, "the instruction window shown again")
    kitx.expect(len(program.visible_windows("Инструкция")), 1, "instruction windows on screen")

    choose(program, "ВЫХОД")
    kitx.expect(program.wait_exit(), 0, "organmatch's exit code")


def main(path):
    missing = [tool for tool in ("openbox", "xmessage", "xprop") if shutil.which(tool) is None]
    if missing:
        print("skipped: needs " + ", ".join(missing))
        return kitx.SKIP
    with kitx.temporary_folder("organmatch-wm-") as folder:
        kitx.require_display()
        openbox = start_openbox(folder)
        try:
            above = show_window_above(folder)
            try:
                with kitx.Program(path, folder) as program:
                    check(program, kitx.screenshots_folder(folder))
            finally:
                kitx.end(above)
        finally:
            kitx.end(openbox)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1])))
