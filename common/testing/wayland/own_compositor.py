#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command on a Wayland compositor of its own: a Weston on the X
display of the test (own_display.py runs this script), through Weston's X11
backend, whose output is one X window over the whole screen at 0, 0.

So a point of the compositor is the same point of the X screen: xdotool's
pointer and keys reach the compositor's seat as a mouse and a keyboard do,
and a screenshot of the X screen is one of the compositor's output. The
output leaves a strip of the X screen at its right (MARGIN pixels): Weston
takes the pointer's place from the X server only when the pointer enters its
window, so the pointer is led out through the strip and back in once
Weston has started. The keyboard has the Russian layout, which Weston reads
from the X server, for the Cyrillic that xdotool types. Weston
runs with its debug protocol, whose scene graph (weston-debug) tells each
window's title, application id, place and stacking.

    own_compositor.py COMMAND [ARGUMENT...]

With KIT_WAYLAND_SCALE=2 the output has a scale of 2: each of its points
is 2 x 2 pixels of the X screen, and the scene graph's places are in points.

With KIT_WAYLAND_SEATLESS=1 Weston runs on its headless backend instead,
without a seat (no keyboard, no pointer), as a kiosk or a machine with
nothing attached has it.

The command gets WAYLAND_DISPLAY and an XDG_RUNTIME_DIR of its own; its exit
status is passed on, and 77 (CTest's skip) when Weston, its debug client or
Qt's Wayland platform is missing, or Weston cannot start on the display.
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from own_display import SKIP, end, screen_size

SOCKET = "kit-wayland"
MARGIN = 20
START_TIMEOUT = 30  # seconds Weston may take to accept clients, on a loaded machine

CONFIG = """[core]
idle-time=0
require-input=false
[shell]
panel-position=none
background-color=0xff303030
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""


def qt_wayland_platform():
    """Whether Qt's Wayland platform plugin is installed."""
    folders = [p for p in os.environ.get("QT_PLUGIN_PATH", "").split(os.pathsep) if p]
    folders += glob.glob("/usr/lib/*/qt6/plugins") + ["/usr/lib/qt6/plugins"]
    return any(glob.glob(os.path.join(f, "platforms", "libqwayland-*.so")) for f in folders)


def scene_graph(env):
    """Weston's scene graph as weston-debug prints it, or "" when it does not answer."""
    try:
        return subprocess.run(["weston-debug", "scene-graph"], env=env, capture_output=True, text=True,
                              timeout=10).stdout
    except subprocess.TimeoutExpired:
        return ""


def seatless():
    return os.environ.get("KIT_WAYLAND_SEATLESS") == "1"


def output_scale():
    return int(os.environ.get("KIT_WAYLAND_SCALE") or "1")


def start_weston(runtime, env):
    """Weston on the display, once its shell has put up the background: then
    a window a client maps is placed and given the keyboard as always.
    None when it ends before, or does not come within START_TIMEOUT."""
    config = os.path.join(runtime, "weston.ini")
    with open(config, "w") as ini:
        ini.write(CONFIG)
    scale = output_scale()
    width, height = (int(n) for n in screen_size().split("x"))
    width = (width - MARGIN) // scale
    height //= scale
    log = open(os.path.join(runtime, "weston.log"), "w")
    backend = "headless-backend.so" if seatless() else "x11-backend.so"
    weston = subprocess.Popen(["weston", f"--backend={backend}", f"--width={width}",
                               f"--height={height}", f"--scale={scale}", "--use-pixman", f"--socket={SOCKET}",
                               "--debug", f"--config={config}"],
                              env=env, stdout=log, stderr=subprocess.STDOUT)
    deadline = time.monotonic() + START_TIMEOUT
    while time.monotonic() < deadline:
        if weston.poll() is not None:
            return None
        if os.path.exists(os.path.join(runtime, SOCKET)) and "background for output" in scene_graph(env):
            if seatless() or pointer_led_in(width, height, scale, env, deadline):
                return weston
            break
        time.sleep(0.05)
    end(weston)
    return None


def cursor_at(graph, x, y):
    """Whether the scene graph's pointer cursor covers point x, y."""
    lines = graph.splitlines()
    for i, line in enumerate(lines[:-1]):
        if "role wl_pointer-cursor" in line:
            found = re.search(r"\((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", lines[i + 1])
            if found:
                x1, y1, x2, y2 = (int(n) for n in found.groups())
                return x1 <= x < x2 and y1 <= y < y2
    return False


def pointer_led_in(width, height, scale, env, deadline):
    """Leads the X pointer out of Weston's window and into the middle of its
    output (width x height points of scale x scale pixels); true once
    Weston's own pointer is there."""
    subprocess.run(["xdotool", "mousemove", "--sync", str(width * scale + MARGIN // 2), "0"], check=True)
    subprocess.run(["xdotool", "mousemove", "--sync", str(width // 2 * scale), str(height // 2 * scale)],
                   check=True)
    while time.monotonic() < deadline:
        if cursor_at(scene_graph(env), width // 2, height // 2):
            return True
        time.sleep(0.05)
    return False


def russian_keyboard():
    """The X server's keyboard with the Russian layout beside the US one."""
    subprocess.run(["setxkbmap", "-layout", "ru,us"], check=True)


def main(command):
    missing = [tool for tool in ("weston", "weston-debug", "setxkbmap", "xdotool")
               if shutil.which(tool) is None]
    if not qt_wayland_platform():
        missing.append("Qt's Wayland platform (qt6-wayland)")
    if missing:
        print("skipped: needs " + ", ".join(missing))
        return SKIP
    with tempfile.TemporaryDirectory(prefix="kit-wayland-") as runtime:
        os.chmod(runtime, 0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=SOCKET)
        if not seatless():
            russian_keyboard()
        weston = start_weston(runtime, env)
        if weston is None:
            with open(os.path.join(runtime, "weston.log")) as log:
                print("skipped: Weston did not start on the display:\n" + log.read()[-2000:])
            return SKIP
        try:
            return subprocess.run(command, env=env).returncode
        finally:
            end(weston)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
