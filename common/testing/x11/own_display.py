#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command on an X display and a D-Bus session bus of its own.

Each test that drives a real program gets a private Xvfb and session bus:
its pointer, keyboard focus, window manager and accessibility bus are then
its own, and such tests run side by side. Both are ended when the command
ends; the command's exit status is passed on, and 77 (CTest's skip) when
Xvfb or dbus-daemon is missing. The command finds this folder's modules
(kitx, kit_windows) on PYTHONPATH, and KIT_OWN_DISPLAY set to 1.

    own_display.py COMMAND [ARGUMENT...]

The screen is 1280 x 1024 pixels, or as large as $KIT_X_SCREEN says
(WIDTHxHEIGHT, for windows drawn at a large display scale).
"""

import os
import random
import shutil
import subprocess
import sys

SKIP = 77  # CTest's SKIP_RETURN_CODE for the X display tests
HERE = os.path.dirname(os.path.abspath(__file__))


def screen_size():
    return os.environ.get("KIT_X_SCREEN") or "1280x1024"


def start_display(attempts=20):
    """An Xvfb on a display number of its own. Xvfb's own search for a free
    number (-displayfd alone) races with other servers starting at the same
    moment, so a number is drawn from far above the usual ones and Xvfb,
    told it, reports on the pipe once it accepts clients, or ends when the
    number is taken; then another is drawn."""
    for _ in range(attempts):
        number = random.randrange(1000, 30000)
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", str(write_fd),
                                 "-screen", "0", screen_size() + "x24", "-nolisten", "tcp",
                                 # An X server resets when its last client leaves,
                                 # and refuses a client that comes meanwhile: an
                                 # xdotool call ending as the program connects.
                                 "-noreset"],
                                pass_fds=(write_fd,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd, "rb") as ready:
            reported = ready.readline().strip()
        if reported == str(number).encode():
            return xvfb, f":{number}"
        end(xvfb)
    raise SystemExit(f"Xvfb did not start in {attempts} attempts")


def start_session_bus(env):
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
    return bus, bus.stdout.readline().strip()


def end(process, patience=10):
    """Ends a process, if it still runs, and waits for it: asked to end
    (which lets Xvfb remove its socket and lock file) and killed after
    `patience` seconds; with a patience of 0, killed at once."""
    if process.poll() is not None:
        return
    if patience:
        process.terminate()
        try:
            process.wait(timeout=patience)
            return
        except subprocess.TimeoutExpired:
            pass
    process.kill()
    process.wait()


def environment(display, bus_address):
    """The environment of a command run on this display and bus."""
    path = [HERE] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p]
    return dict(os.environ, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=bus_address,
                PYTHONPATH=os.pathsep.join(path), KIT_OWN_DISPLAY="1")


def main(command):
    missing = [tool for tool in ("Xvfb", "dbus-daemon") if shutil.which(tool) is None]
    if missing:
        print("skipped: needs " + ", ".join(missing))
        return SKIP
    xvfb, display = start_display()
    try:
        bus, address = start_session_bus(dict(os.environ, DISPLAY=display))
        try:
            return subprocess.run(command, env=environment(display, address)).returncode
        finally:
            end(bus)
    finally:
        end(xvfb)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
