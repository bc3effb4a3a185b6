# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the kit's real programs as native Wayland clients of the test's
own Weston (own_compositor.py), as kitx does them on X.

The windows are found in Weston's scene graph: their titles, application
ids, places on the output, stacking and client areas (the opaque region Qt
gives the compositor, inside the title bar Qt draws; the whole window for
one without a title bar). The pointer and the keys
are xdotool's on the X display under Weston, whose output lies at 0, 0 of
it, and screenshots are cut from the X screen. Texts and states come from
the accessibility tree, as on X.
"""

import functools
import os
import re
import subprocess

import kitx
from kit_windows import told_as
from kitx import run, wait_until, TIMEOUT

VIEW = re.compile(r"^\tView \d+ \(role xdg_toplevel, PID (\d+), surface ID \d+, "
                  r"top-level window '(.*)' of (\S*), 0x[0-9a-f]+\):$")
NUMBER = r"(-?[\d.]+)"
RECTANGLE = re.compile(rf"\({NUMBER}, {NUMBER}\) -> \({NUMBER}, {NUMBER}\)")


def rectangle(text):
    x1, y1, x2, y2 = (round(float(n)) for n in RECTANGLE.search(text).groups())
    return x1, y1, x2 - x1, y2 - y1


def scene():
    """The mapped top-level windows, topmost first: (pid, title, app id,
    frame, client) with frame and client as x, y, width, height."""
    graph = run("weston-debug", "scene-graph")
    windows = []
    current = None
    for line in graph.splitlines():
        match = VIEW.match(line)
        if match:
            pid, title, app_id = match.groups()
            current = {"pid": int(pid), "title": title, "app_id": app_id, "frame": None, "client": None}
            windows.append(current)
        elif line.startswith("\tView ") or not line.startswith("\t\t"):
            current = None
        elif current is not None and line.strip().startswith("position:"):
            current["frame"] = rectangle(line)
        elif current is not None and line.strip().startswith("[opaque:"):
            # The opaque region's place on the output, not the surface's.
            current["client"] = rectangle(line)
        elif current is not None and line.strip() == "[fully opaque]":
            # A window without a title bar (setFrameless).
            current["client"] = current["frame"]
    return windows


def launch_on_wayland(argv, cwd, messages, **environment):
    """Starts argv as kitx.launch_here does, on the compositor's Wayland
    platform rather than X."""
    kitx.accessibility()
    env = dict(os.environ, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", **environment)
    return subprocess.Popen(argv, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=messages)


class Surface(kitx.Window):
    """A program's top-level window on the compositor, known by its title."""

    def __init__(self, program, title):
        super().__init__(title)
        self.program = program
        self.title = title

    def found(self):
        found = [w for w in scene() if w["pid"] == self.program.process.pid and w["title"] == self.title]
        assert found, f"no window «{self.title}» on the compositor"
        return found[0]

    def geometry(self):
        client = self.found()["client"]
        assert client, f"«{self.title}» has no opaque client area"
        return client

    def frame(self):
        """x, y, width, height of the window with the title bar Qt draws."""
        return self.found()["frame"]

    def app_id(self):
        return self.found()["app_id"]

    def move(self, x, y):
        raise NotImplementedError("a Wayland client cannot place its windows")

    def screenshot(self, path):
        x, y, w, h = self.geometry()
        run("import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path)
        return path


class Program(kitx.Program):
    """A program started as a Wayland client, with these environment variables besides."""

    def __init__(self, argv, cwd="/", **environment):
        super().__init__(argv, cwd, functools.partial(launch_on_wayland, **environment))

    def stacking(self):
        """The titles of the program's windows, topmost first."""
        return [w["title"] for w in scene() if w["pid"] == self.process.pid]

    def visible_windows(self, caption):
        return [caption] if caption in self.stacking() else []

    def window(self, caption, active=False, timeout=TIMEOUT):
        """The window with this title once it is mapped and the program
        reports it shown (and, with active, holding the keyboard)."""

        def shown():
            if self.process.poll() is not None:
                raise AssertionError(f"{self.name} ended with {self.process.returncode} before "
                                     f"showing «{caption}»: {self.last_messages()}")
            if not self.visible_windows(caption):
                return None
            surface = Surface(self, caption)
            return self.shown_in_tree(caption, active, size=surface.geometry()[2:]) and surface

        return wait_until(shown, f"window «{caption}»", timeout)

    def shown_in_tree(self, caption, active=False, size=None):
        """As kitx's, but a message box (named by its message there) is
        recognised by its size: a Wayland client does not know where its
        windows stand."""
        import pyatspi
        wanted = [pyatspi.STATE_SHOWING] + ([pyatspi.STATE_ACTIVE] if active else [])
        for node in self.top_levels():
            if told_as(caption, node.name) or (size and kitx.extents(node)[2:] == tuple(size)):
                state = node.getState()
                if all(state.contains(s) for s in wanted):
                    return True
        return False

    def window_labels(self, caption):
        """(text, x, y, width, height) of the visible labels of a window,
        in its client area's pixels."""
        import pyatspi
        from gi.repository import GLib
        found = []
        for node in self.top_levels():
            if not told_as(caption, node.name):
                continue
            left, top, _, _ = kitx.extents(node)
            for label in kitx.descendants(node, pyatspi.ROLE_LABEL):
                try:
                    x, y, w, h = kitx.extents(label)
                    found.append((label.name, x - left, y - top, w, h))
                except GLib.GError:
                    pass
        return found

    def label_in(self, caption, x, y, size=None):
        """Text of the label of a window whose top-left corner is at its
        client point (x, y) (and whose size is (width, height) when given), or None."""
        texts = [text for text, lx, ly, lw, lh in self.window_labels(caption)
                 if (lx, ly) == (x, y) and (size is None or (lw, lh) == tuple(size))]
        return texts[0] if texts else None

    def choose_menu_of(self, window, caption):
        """Clicks a menu bar command of a window."""
        x, y = self.menu_item_centre(caption)
        window.click(x, y)

    def protocol_requests(self, request):
        """(object, argument) of each request of this name the program has
        sent, when started with WAYLAND_DEBUG=client, in order: for
        "xdg_toplevel.set_title", ("xdg_toplevel@12", '"Регистрация"')."""
        self.messages.seek(0)
        sent = re.compile(r"-> (\w+@\d+)\." + re.escape(request.split(".")[1]) + r"\((.*)\)$")
        interface = request.split(".")[0] + "@"
        found = []
        for line in self.messages.read().decode("utf-8", "replace").splitlines():
            match = sent.search(line)
            if match and match.group(1).startswith(interface):
                found.append(match.groups())
        return found


def launch_as_in_a_session(argv, cwd, messages):
    """Starts argv as a Wayland session starts a program from its menu, with
    both WAYLAND_DISPLAY and DISPLAY and no platform chosen for it."""
    kitx.accessibility()
    env = {k: v for k, v in os.environ.items() if k != "QT_QPA_PLATFORM"}
    env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", XDG_SESSION_TYPE="wayland")
    return subprocess.Popen(argv, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=messages)


def expect_on_x11_first(path, caption):
    """A program started in a Wayland session that has an X server shows its
    window on X, not as a Wayland client."""
    with kitx.temporary_folder("session-") as folder, kitx.Program(path, folder,
                                                                 launch_as_in_a_session) as program:
        program.window(caption)
        assert not [w for w in scene() if w["pid"] == program.process.pid], \
            f"«{caption}» shown as a Wayland client"


def expect_application_id(window, desktop_entry):
    """The window's application id is the name of this desktop entry."""
    name = os.path.basename(desktop_entry)
    assert name.endswith(".desktop") and os.path.isfile(desktop_entry), f"no desktop entry {desktop_entry}"
    with open(desktop_entry, encoding="utf-8") as entry:
        assert "Type=Application" in entry.read().splitlines(), f"{desktop_entry} is no application's"
    kitx.expect(window.app_id(), name[:-len(".desktop")], "application id")
