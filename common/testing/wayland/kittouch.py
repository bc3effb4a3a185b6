# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the kit's real programs by finger on the test's own headless
mutter (own_mutter.py): touches and keys from mutter's virtual touch screen
and keyboard (its remote-desktop interface, with a screen cast of the
monitor that places the touches), reaching the programs through the
compositor as a touch board's do.

Each program runs with Wayland's protocol log (WAYLAND_DEBUG=client), which
tells what the program has been sent: which of its windows are mapped, which
holds the keyboard, and where each touch landed. Every touch is held until
the program has taken the press: mutter sends a touch's frame
(wl_touch.frame, on which Qt takes the touch) once no more input waits, and
after a finger lifts none at all, so a press and its release that reach
mutter together come to the program without a frame between them, and Qt
drops a press released in its own frame. A tap lands where it was aimed or
the test fails: the touch's place in the window (in the log) must be the
point the test asked for.

A window's place is its size (xdg_surface.set_window_geometry) centred on
the monitor (mutter's center-new-windows). The programs run without Qt's
own title bars (QT_WAYLAND_DISABLE_WINDOWDECORATION); with decorations=True
they are drawn, as a desktop has them.
"""

import ctypes
import os
import re

import kitwl
import kitx
from gi.repository import Gio, GLib
from kitx import wait_until

REMOTE_DESKTOP = "org.gnome.Mutter.RemoteDesktop"
SCREEN_CAST = "org.gnome.Mutter.ScreenCast"
KEYSYM_RETURN = 0xFF0D
KEYSYM_SHIFT = 0xFFE1


def screen_size():
    width, height = os.environ["KIT_MUTTER_SCREEN"].split("x")
    return int(width), int(height)


def keysym(character):
    """The X keysym that types this character."""
    xkb = ctypes.CDLL("libxkbcommon.so.0")
    xkb.xkb_utf32_to_keysym.restype = ctypes.c_uint32
    return xkb.xkb_utf32_to_keysym(ctypes.c_uint32(ord(character)))


class Touchscreen:
    """Mutter's virtual touch screen and keyboard, for the test script's
    whole run: a remote-desktop session with a screen cast of the monitor.
    Mutter makes its virtual devices with their first event and tells the
    clients then, so a touch and a key are given before any program starts."""

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.session = self.call(REMOTE_DESKTOP, "/org/gnome/Mutter/RemoteDesktop", REMOTE_DESKTOP,
                                 "CreateSession", None, "(o)")[0]
        session_id = self.call(REMOTE_DESKTOP, self.session, "org.freedesktop.DBus.Properties", "Get",
                               GLib.Variant("(ss)", (REMOTE_DESKTOP + ".Session", "SessionId")), "(v)")[0]
        cast = self.call(SCREEN_CAST, "/org/gnome/Mutter/ScreenCast", SCREEN_CAST, "CreateSession",
                         GLib.Variant("(a{sv})", ({"remote-desktop-session-id": GLib.Variant("s", session_id)},)),
                         "(o)")[0]
        # The primary monitor, the only one.
        self.stream = self.call(SCREEN_CAST, cast, SCREEN_CAST + ".Session", "RecordMonitor",
                                GLib.Variant("(sa{sv})", ("", {})), "(o)")[0]
        self.session_call("Start")
        self.session_call("NotifyTouchDown", "(sudd)", (self.stream, 0, 0.0, 0.0))
        self.session_call("NotifyTouchUp", "(u)", (0,))
        self.key(KEYSYM_SHIFT)

    def call(self, destination, path, interface, method, arguments=None, reply=None):
        answer = self.bus.call_sync(destination, path, interface, method, arguments,
                                    GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE,
                                    kitx.TIMEOUT * 1000, None)
        return answer.unpack() if answer else None

    def session_call(self, method, signature=None, arguments=None):
        return self.call(REMOTE_DESKTOP, self.session, REMOTE_DESKTOP + ".Session", method,
                         GLib.Variant(signature, arguments) if signature else None)

    def down(self, x, y, slot=0):
        self.session_call("NotifyTouchDown", "(sudd)", (self.stream, slot, float(x), float(y)))

    def motion(self, x, y, slot=0):
        self.session_call("NotifyTouchMotion", "(sudd)", (self.stream, slot, float(x), float(y)))

    def up(self, slot=0):
        self.session_call("NotifyTouchUp", "(u)", (slot,))

    def key(self, symbol):
        self.session_call("NotifyKeyboardKeysym", "(ub)", (symbol, True))
        self.session_call("NotifyKeyboardKeysym", "(ub)", (symbol, False))

    def close(self):
        self.session_call("Stop")


_touchscreen = None


def touchscreen():
    """The one virtual touch screen of this test script."""
    global _touchscreen
    if _touchscreen is None:
        _touchscreen = Touchscreen()
    return _touchscreen


# A line of the log: libwayland's clock (blank-padded to seven places), then
# "-> " for a request the program sent, nothing for an event it received.
SENT = re.compile(r"^\[\s*[\d.]+\]\s+-> (\w+)@(\d+)\.(\w+)\((.*)\)$")
RECEIVED = re.compile(r"^\[\s*[\d.]+\] (\w+)@(\d+)\.(\w+)\((.*)\)$")
OBJECT = re.compile(r"(?:new id )?(\w+)@(\d+)")


class Conversation:
    """What the program and the compositor have said to each other so far,
    read from the program's protocol log: its top-level windows (title,
    surface, parent, whether mapped), the surface with the keyboard and the
    touches it has been sent."""

    def __init__(self, messages):
        self.messages = messages
        self.read_up_to = 0
        self.pending = b""
        self.surface_of_xdg = {}  # xdg_surface id -> wl_surface id
        # xdg_toplevel id -> {"surface", "title", "parent", "geometry", "xdg_surface"}, geometry
        # being the window's x, y, width, height on its surface (inside the shadow Qt draws)
        self.toplevels = {}
        self.mapped = set()  # wl_surface ids shown on the monitor
        self.keyboard_on = None  # wl_surface id
        self.touches = []  # ("down", surface, x, y) / ("motion", x, y) / ("up",) / ("frame",)

    def update(self):
        # pread: the program writes through the same open file, and moving
        # its offset would let it write over what is not read yet.
        chunk = b""
        while True:
            part = os.pread(self.messages.fileno(), 1 << 20, self.read_up_to)
            if not part:
                break
            chunk += part
            self.read_up_to += len(part)
        lines = (self.pending + chunk).split(b"\n")
        self.pending = lines.pop()
        for line in lines:
            self.take(line.decode("utf-8", "replace"))
        return self

    def take(self, line):
        sent = SENT.match(line)
        if sent:
            interface, number, request, arguments = sent.groups()
            self.take_request(interface, int(number), request, arguments)
            return
        received = RECEIVED.match(line)
        if received:
            interface, number, event, arguments = received.groups()
            self.take_event(interface, int(number), event, arguments)

    def take_request(self, interface, number, request, arguments):
        objects = [int(n) for _, n in OBJECT.findall(arguments)]
        if interface == "xdg_wm_base" and request == "get_xdg_surface":
            self.surface_of_xdg[objects[0]] = objects[1]
            self.mapped.discard(objects[1])
        elif interface == "xdg_surface" and request == "get_toplevel":
            self.toplevels[objects[0]] = {"surface": self.surface_of_xdg.get(number), "title": None,
                                          "parent": None, "geometry": None, "xdg_surface": number}
        elif interface == "xdg_surface" and request == "set_window_geometry":
            for toplevel in self.toplevels.values():
                if toplevel["xdg_surface"] == number:
                    toplevel["geometry"] = tuple(int(n) for n in arguments.split(","))
        elif interface == "xdg_toplevel" and number in self.toplevels:
            toplevel = self.toplevels[number]
            if request == "set_title":
                toplevel["title"] = arguments.strip('"')
            elif request == "set_parent":
                toplevel["parent"] = objects[0] if objects else None
            elif request == "destroy":
                # Gone once the compositor has taken the destruction (wl_display.delete_id).
                toplevel["destroyed"] = True

    def take_event(self, interface, number, event, arguments):
        objects = [int(n) for kind, n in OBJECT.findall(arguments) if kind == "wl_surface"]
        if interface == "wl_surface" and event == "enter":
            self.mapped.add(number)
        elif interface == "wl_display" and event == "delete_id":
            self.toplevels.pop(int(arguments), None)
        elif interface == "wl_keyboard" and event == "enter":
            self.keyboard_on = objects[0]
        elif interface == "wl_keyboard" and event == "leave":
            self.keyboard_on = None
        elif interface == "wl_touch":
            values = [v.strip() for v in arguments.split(",")]
            if event == "down":
                # The surface is nil when the program had already destroyed it.
                surface = OBJECT.match(values[2])
                self.touches.append(("down", surface and int(surface.group(2)), float(values[4]),
                                     float(values[5])))
            elif event == "motion":
                self.touches.append(("motion", float(values[2]), float(values[3])))
            elif event in ("up", "frame", "cancel"):
                self.touches.append((event,))

    def toplevel(self, title, closing=False):
        """The mapped top-level window with this title, or None; with
        closing, also one the program has destroyed and the compositor not
        yet."""
        # Qt sends no title for a window whose title is empty.
        found = [t for t in self.toplevels.values()
                 if (t["title"] or "").strip() == title.strip() and t["surface"] in self.mapped
                 and (closing or not t.get("destroyed"))]
        return found[-1] if found else None

    def title_of(self, number):
        toplevel = self.toplevels.get(number)
        return toplevel and toplevel["title"]


class Program(kitwl.Program):
    """A program started as a Wayland client of the test's mutter, with its
    protocol log, driven by finger."""

    def __init__(self, argv, cwd="/", decorations=False, **environment):
        self.touchscreen = touchscreen()
        if not decorations:
            environment["QT_WAYLAND_DISABLE_WINDOWDECORATION"] = "1"
        super().__init__(argv, cwd, WAYLAND_DEBUG="client", **environment)
        self.conversation = Conversation(self.messages)

    def said(self):
        """The conversation so far."""
        return self.conversation.update()

    def toplevel(self, caption):
        return self.said().toplevel(caption)

    def visible_windows(self, caption):
        """[caption] while a window with it is on the compositor, closing or not."""
        return [caption] if self.said().toplevel(caption, closing=True) else []

    def stacking(self):
        raise NotImplementedError("mutter does not tell a test its stacking; see topmost_at")

    def keyboard_title(self):
        """The title of the window that holds the keyboard, or None."""
        conversation = self.said()
        for toplevel in conversation.toplevels.values():
            if toplevel["surface"] == conversation.keyboard_on:
                return toplevel["title"]
        return None

    def parent_title(self, caption):
        toplevel = self.toplevel(caption)
        return toplevel and self.conversation.title_of(toplevel["parent"])

    def window(self, caption, active=False, timeout=kitx.TIMEOUT):
        """The window with this title once it is mapped and the program
        reports it shown (and, with active, holding the keyboard)."""

        def shown():
            if self.process.poll() is not None:
                raise AssertionError(f"{self.name} ended with {self.process.returncode} before "
                                     f"showing «{caption}»: {self.last_messages()[-500:]}")
            toplevel = self.toplevel(caption)
            if not toplevel or not toplevel["geometry"] or (active and self.keyboard_title() != caption):
                return None
            # A message box is named by its message in the tree, and known there by its size.
            if not self.shown_in_tree(caption, active, size=toplevel["geometry"][2:]):
                return None
            return Pane(self, caption, toplevel)

        return wait_until(shown, f"window «{caption}»", timeout)

    def touches_since(self, count):
        return self.said().touches[count:]

    def press(self, x, y):
        """Puts a finger down at screen point (x, y) and waits until the
        program has taken the press; the surface and the point of it touched."""
        start = len(self.said().touches)
        self.touchscreen.down(x, y)

        def taken():
            touches = self.touches_since(start)
            downs = [t for t in touches if t[0] == "down"]
            return downs and ("frame",) in touches[touches.index(downs[0]):] and downs[0]

        _, surface, lx, ly = wait_until(taken, f"the program taking a touch at {x}, {y}")
        return surface, (lx, ly)

    def slide(self, x, y):
        start = len(self.said().touches)
        self.touchscreen.motion(x, y)
        wait_until(lambda: ("frame",) in self.touches_since(start), f"the program taking a slide to {x}, {y}")

    def lift(self):
        start = len(self.said().touches)
        self.touchscreen.up()
        wait_until(lambda: ("up",) in self.touches_since(start), "the program taking a lifted finger")

    def topmost_at(self, x, y):
        """The title of the program's window a finger put down at screen
        point (x, y) lands on, the finger lifted at once."""
        surface, _ = self.press(x, y)
        self.lift()
        for toplevel in self.conversation.toplevels.values():
            if toplevel["surface"] == surface:
                return toplevel["title"]
        return None

    def type_keys(self, text):
        for character in text:
            self.touchscreen.key(keysym(character))

    def type_into_field(self, text):
        """Types on the virtual keyboard into the focused field, and waits until it holds the text."""
        self.type_keys(text)
        kitx.wait_until(lambda: text in self.text_fields(), f"«{text}» in the field")

    def key(self, symbol=KEYSYM_RETURN):
        self.touchscreen.key(symbol)


class Pane:
    """A program's top-level window on the monitor, centred there, touched
    at its own points."""

    def __init__(self, program, title, toplevel):
        self.program = program
        self.title = title
        self.toplevel = toplevel
        # The surface's point 0, 0 on the monitor, and the window's size.
        x, y, width, height = toplevel["geometry"]
        screen_width, screen_height = screen_size()
        self.origin = ((screen_width - width) // 2 - x, (screen_height - height) // 2 - y)
        self.size = (width, height)

    def geometry(self):
        return (*self.origin, *self.size)

    def screen_point(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def gone(self):
        return all(t is not self.toplevel for t in self.program.said().toplevels.values())

    def wait_gone(self):
        """Waits until the compositor has taken the window's destruction:
        then no touch lands on it."""
        wait_until(self.gone, f"«{self.title}» gone from the compositor")

    def press(self, x, y):
        surface, landed = self.program.press(*self.screen_point(x, y))
        assert not self.gone() and self.toplevel["surface"] == surface, \
            f"a touch at «{self.title}»'s {x}, {y} landed on another window"
        kitx.expect(landed, (float(x), float(y)), f"where a touch at «{self.title}»'s {x}, {y} landed")

    def tap(self, x, y, wander=(0, 0)):
        """A finger put down at a window point and lifted, after sliding by
        wander pixels when given, as a finger does on a board."""
        self.press(x, y)
        if wander != (0, 0):
            self.program.slide(*self.screen_point(x + wander[0], y + wander[1]))
        self.program.lift()

    def drag(self, x1, y1, x2, y2, steps=6):
        """A finger put down at one window point, slid to the other in steps
        and lifted there."""
        self.press(x1, y1)
        for i in range(1, steps + 1):
            self.program.slide(*self.screen_point(x1 + (x2 - x1) * i // steps, y1 + (y2 - y1) * i // steps))
        self.program.lift()
