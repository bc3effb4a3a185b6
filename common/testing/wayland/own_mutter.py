#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command on a headless mutter of its own: GNOME's compositor with
one virtual monitor of SCREEN pixels and no X server, on the test's session
bus (own_display.py runs this script), with a PipeWire of its own for the
monitor's screen cast.

Mutter's remote-desktop interface gives the test a touch screen and a
keyboard that reach the programs through the compositor as a touch board's
do (kittouch.py). New windows are centred on the monitor
(center-new-windows), so a test knows where a window stands from its size;
the setting lives in a keyfile of the command's own XDG_CONFIG_HOME, never
in a person's settings. The keyboard has the Russian layout, with the US one
beside it.

    own_mutter.py COMMAND [ARGUMENT...]

With KIT_MUTTER_XWAYLAND=1 mutter also runs its XWayland, as a GNOME
session does, and the command's DISPLAY is that X server.

The command gets WAYLAND_DISPLAY, an XDG_RUNTIME_DIR of its own and
KIT_MUTTER_SCREEN (WIDTHxHEIGHT); its exit status is passed on, and 77
(CTest's skip) when mutter, PipeWire or Qt's Wayland platform is missing, or
mutter cannot start.
"""

import gi  # noqa: F401 (Gio, for the keyboard layout mutter asks the system for)
from gi.repository import Gio, GLib

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from own_compositor import qt_wayland_platform
from own_display import SKIP, end

SOCKET = "kit-mutter"
SCREEN = (1280, 1024)
START_TIMEOUT = 60  # seconds mutter may take to offer its remote desktop, on a loaded machine
REMOTE_DESKTOP = "org.gnome.Mutter.RemoteDesktop"

SETTINGS = """[org/gnome/mutter]
center-new-windows=true
"""


def bus_has(name, env):
    answer = subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                             "--object-path", "/org/freedesktop/DBus", "--method",
                             "org.freedesktop.DBus.NameHasOwner", name],
                            env=env, capture_output=True, text=True)
    return answer.stdout.strip() == "(true,)"


LOCALE = """<node><interface name="org.freedesktop.locale1">
<property name="X11Layout" type="s" access="read"/><property name="X11Model" type="s" access="read"/>
<property name="X11Variant" type="s" access="read"/><property name="X11Options" type="s" access="read"/>
</interface></node>"""


class KeyboardLayout:
    """The part of systemd's locale service mutter reads its keyboard layout
    from at start (X11Layout and the rest), answered on the test's session
    bus, which mutter is given as its system bus: the Russian layout and the
    US one."""

    def __init__(self, bus_address):
        self.bus = Gio.DBusConnection.new_for_address_sync(
            bus_address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        info = Gio.DBusNodeInfo.new_for_xml(LOCALE).interfaces[0]
        values = {"X11Layout": "ru,us", "X11Model": "pc105", "X11Variant": ",", "X11Options": ""}
        self.bus.register_object("/org/freedesktop/locale1", info, None,
                                 lambda *call: GLib.Variant("s", values[call[4]]), None)
        self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                           "RequestName", GLib.Variant("(su)", ("org.freedesktop.locale1", 4)),
                           None, Gio.DBusCallFlags.NONE, -1, None)

    def serve_until(self, process):
        """Answers mutter until the process ends; its exit status."""
        context = GLib.MainContext.default()
        while process.poll() is None:
            context.iteration(False)
            time.sleep(0.01)
        return process.returncode


def xwayland():
    return os.environ.get("KIT_MUTTER_XWAYLAND") == "1"


def xwayland_display(runtime):
    """The X display mutter's XWayland serves to clients, from mutter's log."""
    with open(os.path.join(runtime, "mutter.log")) as log:
        found = re.search(r"Using public X11 display (:\d+)", log.read())
    assert found, "mutter names no X display for its XWayland"
    return found.group(1)


def start(argv, runtime, name, env):
    log = open(os.path.join(runtime, name + ".log"), "w")
    return subprocess.Popen(argv, env=env, stdout=log, stderr=subprocess.STDOUT)


def start_mutter(runtime, env, layout):
    """PipeWire and mutter, once mutter's socket is there and its remote
    desktop is on the bus; None for mutter when it ends before or does not
    come within START_TIMEOUT."""
    pipewire = start(["pipewire"], runtime, "pipewire", env)
    width, height = SCREEN
    # Windows are mapped without mutter's zoom: a touch during it would land
    # on a scaled window.
    mutter_env = dict(env, MUTTER_DEBUG_DISABLE_ANIMATIONS="1",
                      DBUS_SYSTEM_BUS_ADDRESS=env["DBUS_SESSION_BUS_ADDRESS"])
    x11 = [] if xwayland() else ["--no-x11"]
    mutter = start(["mutter", "--headless", "--wayland", *x11, "--wayland-display", SOCKET,
                    "--virtual-monitor", f"{width}x{height}"], runtime, "mutter", mutter_env)
    deadline = time.monotonic() + START_TIMEOUT
    while time.monotonic() < deadline:
        if mutter.poll() is not None:
            return pipewire, None
        if os.path.exists(os.path.join(runtime, SOCKET)) and bus_has(REMOTE_DESKTOP, env):
            return pipewire, mutter
        GLib.MainContext.default().iteration(False)
        time.sleep(0.01)
    end(mutter)
    return pipewire, None


def main(command):
    missing = [tool for tool in ("mutter", "pipewire", "gdbus") + (("Xwayland",) if xwayland() else ())
               if shutil.which(tool) is None]
    if not qt_wayland_platform():
        missing.append("Qt's Wayland platform (qt6-wayland)")
    if missing:
        print("skipped: needs " + ", ".join(missing))
        return SKIP
    with tempfile.TemporaryDirectory(prefix="kit-mutter-") as runtime:
        os.chmod(runtime, 0o700)
        config = os.path.join(runtime, "config")
        os.makedirs(os.path.join(config, "glib-2.0", "settings"))
        with open(os.path.join(config, "glib-2.0", "settings", "keyfile"), "w") as keyfile:
            keyfile.write(SETTINGS)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config, GSETTINGS_BACKEND="keyfile",
                   WAYLAND_DISPLAY=SOCKET,
                   KIT_MUTTER_SCREEN="{}x{}".format(*SCREEN))
        layout = KeyboardLayout(env["DBUS_SESSION_BUS_ADDRESS"])
        pipewire, mutter = start_mutter(runtime, env, layout)
        try:
            if mutter is None:
                with open(os.path.join(runtime, "mutter.log")) as log:
                    print("skipped: mutter did not start:\n" + log.read()[-2000:])
                return SKIP
            if xwayland():
                env["DISPLAY"] = xwayland_display(runtime)
                # XWayland lets in the clients that show the cookie mutter made for it.
                env["XAUTHORITY"] = glob.glob(os.path.join(runtime, ".mutter-Xwaylandauth.*"))[0]
            return layout.serve_until(subprocess.Popen(command, env=env))
        finally:
            if mutter is not None:
                end(mutter)
            end(pipewire)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
