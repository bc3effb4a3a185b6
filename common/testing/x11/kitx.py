# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the kit's real programs on an X display, as a pupil would.

Starts a program in a folder of its own, finds its windows by caption, clicks,
drags and types with xdotool, takes screenshots with ImageMagick and reads
the controls' texts and places through the accessibility tree (AT-SPI).
Needs DISPLAY and a D-Bus session: kit_add_x11_test runs each test under
own_display.py, which gives it a private Xvfb and session bus and puts this
folder on its PYTHONPATH, where the script finds kitx and kit_windows.

Nothing here sleeps for a fixed time: every step waits for the state it
needs (a window shown, a label's text, a box gone) and gives up only after
TIMEOUT seconds, the bound for a failure, never the pace of a passing run.
"""

import atexit
import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from kit_windows import told_as
from own_display import SKIP, end
TIMEOUT = 20  # seconds a wanted state may take before the test fails
POLL = 0.02  # seconds between two looks at a state that is not there yet


def require_display():
    missing = [tool for tool in ("xdotool", "import") if shutil.which(tool) is None]
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS") or missing:
        print("skipped: needs an X display, a D-Bus session and " + ", ".join(missing or ["xdotool"]))
        sys.exit(SKIP)


def run(*args, check=True):
    return subprocess.run(args, check=check, capture_output=True, text=True).stdout


def wait_until(condition, what, timeout=TIMEOUT):
    """Returns condition()'s first true value; fails when none comes within timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: not within {timeout} s")
        time.sleep(POLL)


def expect_soon(read, expected, what, timeout=TIMEOUT):
    """Waits until read() gives expected; fails with the last value read."""
    seen = []

    def arrived():
        seen[:] = [read()]
        return seen[0] == expected

    try:
        wait_until(arrived, what, timeout)
    except AssertionError:
        raise AssertionError(f"{what}: «{seen[0]}», expected «{expected}» "
                             f"(waited {timeout} s)") from None


@contextlib.contextmanager
def temporary_folder(prefix="kitx-"):
    """A folder that is removed with everything in it when the block ends."""
    with tempfile.TemporaryDirectory(prefix=prefix) as folder:
        yield folder


def screenshots_folder(default):
    """$KIT_SCREENSHOTS when it names a folder (kept for a person to look at),
    otherwise default (normally a temporary folder of the test)."""
    shots = os.environ.get("KIT_SCREENSHOTS") or default
    os.makedirs(shots, exist_ok=True)
    return shots


def _session_bus_has(name):
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "NameHasOwner", GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"),
                          Gio.DBusCallFlags.NONE, 2000, None)
    return reply.unpack()[0]


class Accessibility:
    """The AT-SPI bus for this test, started if the session has none yet."""

    BUS_NAME = "org.a11y.Bus"

    def __init__(self):
        self.launcher = None
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if os.path.exists(launcher):
            self.launcher = subprocess.Popen([launcher, "--launch-immediately"],
                                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # A launcher that finds the bus already there ends at once; either
            # way the program must find the bus when it starts.
            wait_until(lambda: _session_bus_has(self.BUS_NAME), "the accessibility bus")

    def close(self):
        if self.launcher:
            end(self.launcher)


_accessibility = None


def accessibility():
    """The one accessibility bus of this test script, started with its first
    program and ended when the script ends: the tree reader stays connected
    to the bus it first found, so every program of the script must use it."""
    global _accessibility
    if _accessibility is None:
        _accessibility = Accessibility()
        atexit.register(_accessibility.close)
    return _accessibility


def launch_here(argv, cwd, messages, **environment):
    """Starts argv on this display in folder cwd, with these environment
    variables besides, its windows told to the accessibility bus, and its
    error output into messages."""
    accessibility()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", **environment)
    return subprocess.Popen(argv, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=messages)


class Program:
    """A program started in folder cwd; usable as a context manager that
    ends it when the block ends. launcher(argv, cwd, messages) starts the
    process and returns it; by default launch_here."""

    def __init__(self, argv, cwd="/", launcher=launch_here):
        require_display()
        argv = [argv] if isinstance(argv, str) else list(argv)
        self.name = os.path.basename(argv[0])
        self.application = None
        # What the program says on the way out is kept for the failure message.
        self.messages = tempfile.TemporaryFile()
        self.process = launcher(argv, cwd, self.messages)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
        return False

    def visible_windows(self, caption):
        """Ids of the program's visible windows with exactly this caption.

        xdotool's own name match lets through every window whose name it
        cannot decode (Qt gives a Cyrillic title as COMPOUND_TEXT), so each
        candidate's name is read back and compared."""
        found = run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid),
                    "--name", "^" + caption + "$", check=False).split()
        return [w for w in found
                if run("xdotool", "getwindowname", w, check=False).rstrip("\n") == caption]

    def window(self, caption, active=False, timeout=TIMEOUT):
        """The window with this caption, once it is mapped on the display and
        the program itself reports it shown (it has then handled the map and
        painted, so it takes clicks and screenshots); with active, also once
        it has the keyboard, for a test that types into it."""

        def shown():
            if self.process.poll() is not None:
                raise AssertionError(f"{self.name} ended with {self.process.returncode} before "
                                     f"showing «{caption}»: {self.last_messages()}")
            found = self.visible_windows(caption)
            if not found:
                return None
            window = Window(found[-1])
            return self.shown_in_tree(caption, active, window.geometry()) and window

        return wait_until(shown, f"window «{caption}»", timeout)

    def has_window(self, caption):
        return bool(self.visible_windows(caption))

    def wait_closed(self, caption, timeout=TIMEOUT):
        """Waits until no visible window has this caption."""
        wait_until(lambda: not self.has_window(caption), f"«{caption}» closing", timeout)

    def wait_exit(self, timeout=10):
        return self.process.wait(timeout=timeout)

    def accessible(self, timeout=TIMEOUT):
        """The program's application node in the accessibility tree."""
        import pyatspi

        def registered():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            return None

        if self.application is None:
            self.application = wait_until(registered, f"{self.name} in the accessibility tree",
                                          timeout)
        return self.application

    def shown_in_tree(self, caption, active=False, geometry=None):
        """Whether the program reports a shown top-level window with this
        caption, or the name it is told by in its place (told_as), and with
        active, that it has the keyboard. A message box
        is named by its message there, so it is also recognised by its
        place and size, geometry (x, y, width, height on the screen)."""
        import pyatspi
        wanted = [pyatspi.STATE_SHOWING] + ([pyatspi.STATE_ACTIVE] if active else [])
        for node in self.top_levels():
            if told_as(caption, node.name) or (geometry and extents(node) == geometry):
                state = node.getState()
                if all(state.contains(s) for s in wanted):
                    return True
        return False

    def top_levels(self):
        """The program's top-level windows in the accessibility tree, shown or hidden."""
        app = self.accessible()
        return [node for node in (app.getChildAtIndex(i) for i in range(app.childCount))
                if node is not None]

    def shown_message(self):
        """The message of the message box on screen, or None."""
        import pyatspi

        def message_box(node):
            # An alert, or a message box told as a plain window: a frame whose
            # one button is «ОК».
            if node.getRole() == pyatspi.ROLE_ALERT:
                return True
            buttons = [button.name for button in descendants(node, pyatspi.ROLE_PUSH_BUTTON)]
            return node.getRole() == pyatspi.ROLE_FRAME and buttons == ["ОК"]

        for node in self.top_levels():
            if message_box(node) and node.getState().contains(pyatspi.STATE_SHOWING):
                texts = [label.name for label in descendants(node, pyatspi.ROLE_LABEL)
                         if label.name]
                return texts[0] if texts else ""
        return None

    def nodes(self, *roles):
        """Every node of the program's accessibility tree with one of these roles."""
        return descendants(self.accessible(), *roles)

    def labels(self):
        """(text, x, y, width, height) of every visible label, screen coordinates.
        A label whose window closes while it is read (a box the pupil has just
        answered) is left out: it has gone."""
        import pyatspi
        from gi.repository import GLib
        found = []
        for node in self.nodes(pyatspi.ROLE_LABEL):
            try:
                found.append((node.name, *extents(node)))
            except GLib.GError:
                pass
        return found

    def label_at(self, x, y, size=None):
        """Text of the label whose top-left corner is at screen point (x, y)
        (and whose size is (width, height) when given), or None."""
        texts = [text for text, lx, ly, lw, lh in self.labels()
                 if (lx, ly) == (x, y) and (size is None or (lw, lh) == tuple(size))]
        return texts[0] if texts else None

    def text_fields(self):
        """The texts of the program's visible edit fields, from the accessibility tree."""
        import pyatspi
        return [node.queryText().getText(0, -1)
                for node in self.nodes(pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)]

    def menu_item_centre(self, caption):
        """Screen centre of a menu bar command, from the accessibility tree."""
        import pyatspi
        items = [node for node in self.nodes(pyatspi.ROLE_MENU_ITEM) if node.name == caption]
        assert items, f"no menu command «{caption}»"
        x, y, width, height = extents(items[0])
        return x + width // 2, y + height // 2

    def choose_menu(self, caption):
        """Clicks a menu bar command."""
        click_screen(*self.menu_item_centre(caption))

    def type_into_field(self, text, attempts=4):
        """Types into the focused edit field and makes sure it got every character.

        xdotool types a character the keyboard map lacks by binding it to a
        spare key for a moment; when the program reads the key before the new
        map, the character is lost. So the field is read back, and cleared and
        typed again until it holds the text."""
        for _ in range(attempts):
            type_text(text)
            try:
                wait_until(lambda: text in self.text_fields(), f"«{text}» in the field", 2)
                return
            except AssertionError:
                key("ctrl+a")
                key("BackSpace")
        raise AssertionError(f"could not type «{text}»: the field holds {self.text_fields()}")

    def last_messages(self):
        """The end of what the program wrote to its standard error (empty for
        a launcher that sends it elsewhere)."""
        self.messages.seek(0)
        return self.messages.read().decode("utf-8", "replace")[-2000:]

    def close(self):
        end(self.process, patience=0)
        self.messages.close()


class Window:
    def __init__(self, window_id):
        self.id = window_id

    def geometry(self):
        """x, y, width, height of the window's inside, in screen pixels.

        Read with xwininfo: under a window manager that puts the window in a
        frame, this xdotool adds the frame's offset twice."""
        info = dict(line.strip().split(":", 1) for line in run("xwininfo", "-id", self.id).splitlines()
                    if ":" in line)
        return (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]), int(info["Width"]),
                int(info["Height"]))

    def screen_point(self, x, y):
        left, top, _, _ = self.geometry()
        return left + x, top + y

    def click(self, x, y):
        click_screen(*self.screen_point(x, y))

    def drag(self, x1, y1, x2, y2, steps=6):
        """Presses at one window point, moves to the other in steps and
        releases there, in one xdotool run; each move waits until the pointer
        is there."""
        sx, sy = self.screen_point(x1, y1)
        ex, ey = self.screen_point(x2, y2)
        command = ["xdotool", "mousemove", "--sync", str(sx), str(sy), "mousedown", "1"]
        for i in range(1, steps + 1):
            command += ["mousemove", "--sync", str(sx + (ex - sx) * i // steps),
                        str(sy + (ey - sy) * i // steps)]
        run(*command, "mouseup", "1")

    def move(self, x, y):
        """Moves the window's top-left corner to screen point (x, y)."""
        run("xdotool", "windowmove", "--sync", self.id, str(x), str(y))

    def screenshot(self, path):
        run("import", "-window", self.id, path)
        return path

    def screenshot_when(self, path, ready, what, timeout=TIMEOUT):
        """Takes screenshots until ready(path) holds: a change the program has
        made (and reports through the accessibility tree) reaches the screen
        with its next repaint, a moment later."""
        return wait_until(lambda: ready(self.screenshot(path)) and path, what, timeout)

    def pixel(self, path, x, y):
        """The (r, g, b) of a pixel of a screenshot taken with screenshot()."""
        out = run("convert", path, "-format", f"%[pixel:p{{{x},{y}}}]", "info:")
        return parse_colour(out)


def click_screen(x, y):
    """A left click at a screen point: the pointer is moved there first, and
    xdotool adds no pause of its own after the click."""
    run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "--delay", "0", "1")


def descendants(node, *roles):
    """Every node below node in the accessibility tree with one of these roles."""
    found = []

    def walk(node):
        from gi.repository import GLib
        try:
            count = node.childCount
        except GLib.GError:
            return  # gone while the tree was read: a dialog closing
        for i in range(count):
            try:
                child = node.getChildAtIndex(i)
                if child is None:
                    continue
                role = child.getRole()
            except GLib.GError:
                continue
            if role in roles:
                found.append(child)
            walk(child)

    walk(node)
    return found


def extents(node):
    """x, y, width, height of an accessibility node, screen coordinates."""
    import pyatspi
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def colour_count(path, rect):
    """How many different colours a rectangle (x, y, width, height) of an image holds.

    Counted by ImageMagick's %k, not as the width of -unique-colors' one-row
    image: a smoothly drawn picture holds more colours than the widest image
    Debian's ImageMagick policy allows."""
    x, y, w, h = rect
    return int(run("convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-format", "%k", "info:"))


def focus_marks(path):
    """How many 2 x 2 squares of a screenshot are dotted as the kit's focus
    mark is: black on one diagonal, white on the other. A shown focus mark
    makes dozens, one along each pixel of its outline; a screen without one
    makes none."""
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    magic, width, height, _, pixels = ppm.split(maxsplit=4)
    assert magic == b"P6", f"{path}: not read as a picture"
    width, height = int(width), int(height)
    stride = 3 * width
    pairs = re.compile(b"(?=(\x00\x00\x00\xff\xff\xff|\xff\xff\xff\x00\x00\x00))", re.DOTALL)
    squares = 0
    for y in range(height - 1):
        row = pixels[y * stride:(y + 1) * stride]
        below = pixels[(y + 1) * stride:(y + 2) * stride]
        for found in pairs.finditer(row):
            x = found.start()
            if x % 3 == 0 and below[x:x + 6] == row[x + 3:x + 6] + row[x:x + 3]:
                squares += 1
    return squares


def expect_focus_mark(window, what, shown=True):
    """The window shows a focus mark, or (shown=False) none, once its repaint
    after the last key or click has reached the screen."""
    def marks():
        with tempfile.TemporaryDirectory(prefix="kitx-mark-") as folder:
            return focus_marks(window.screenshot(os.path.join(folder, "shown.png")))

    if shown:
        wait_until(lambda: marks() >= 20, f"{what}: a focus mark on screen")
    else:
        wait_until(lambda: marks() == 0, f"{what}: no focus mark on screen")


def focused_window():
    """The window that has the keyboard."""
    return Window(run("xdotool", "getwindowfocus").strip())


def expect(actual, expected, what):
    assert actual == expected, f"{what}: «{actual}», expected «{expected}»"


def parse_colour(text):
    text = text.strip()
    if text.startswith("srgb(") or text.startswith("rgb("):
        parts = text[text.index("(") + 1:-1].split(",")
        return tuple(int(round(float(p.rstrip("%")) * (2.55 if p.endswith("%") else 1)))
                     for p in parts[:3])
    named = {"white": (255, 255, 255), "black": (0, 0, 0), "red": (255, 0, 0),
             "lime": (0, 255, 0), "blue": (0, 0, 255), "yellow": (255, 255, 0)}
    return named.get(text, text)


def key(name):
    run("xdotool", "key", "--clearmodifiers", name)


def type_text(text):
    run("xdotool", "type", "--delay", "120", text)


class Events:
    """The accessibility events of the given kinds, as a screen reader gets them.

    Kinds are AT-SPI event names such as "object:state-changed:focused" or
    "object:property-change:accessible-name". Each event is kept as
    (kind, role, name, detail), the source's role and name read when it came;
    history holds all of them, unread those not yet taken or waited for."""

    FIELDS = ("kind", "role", "name", "detail")

    def __init__(self, *kinds):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        self.context = GLib.MainContext.default()
        self.unread = []
        self.history = []
        self.listener = Atspi.EventListener.new(self._record)
        for kind in kinds:
            self.listener.register(kind)

    def _record(self, event):
        try:
            role, name = event.source.get_role_name(), event.source.get_name()
        except Exception:
            role, name = "?", "?"
        self.unread.append((event.type, role, name, event.detail1))
        self.history.append(self.unread[-1])

    def pump(self):
        while self.context.iteration(False):
            pass

    def take(self):
        """Every event that came since the last take, oldest first."""
        self.pump()
        taken, self.unread = self.unread, []
        return taken

    def wait(self, kind, timeout=TIMEOUT, **match):
        """The next event of this kind (and of this role, name or detail if
        given), dropping those before it."""

        def arrived():
            self.pump()
            while self.unread:
                event = self.unread.pop(0)
                fields = dict(zip(self.FIELDS, event))
                if event[0] == kind and all(fields[k] == v for k, v in match.items()):
                    return event
            return None

        return wait_until(arrived, f"{kind} {match}", timeout)

    def focus_after(self, key_name, timeout=TIMEOUT):
        """Presses a key and gives (role, name) of what takes the focus."""
        self.take()
        key(key_name)
        _, role, name, _ = self.wait("object:state-changed:focused", timeout, detail=1)
        return role, name


def window_manager_running():
    return "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)


def start_window_manager(config):
    """openbox on this display, with the settings file config; returns once
    it manages the display. The caller ends it."""
    openbox = subprocess.Popen(["openbox", "--config-file", config],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(window_manager_running, "openbox managing the display")
    return openbox


def give_keyboard_to(window):
    """Gives a window the keyboard focus without a window manager or a click."""
    run("xdotool", "windowfocus", "--sync", window.id)


def dump_tree(node, depth=0, out=None):
    """The accessibility tree under node, one line per node: role, name,
    description and the states a screen reader tells."""
    import pyatspi
    out = [] if out is None else out
    told = (pyatspi.STATE_FOCUSABLE, pyatspi.STATE_FOCUSED, pyatspi.STATE_SENSITIVE)
    states = [pyatspi.stateToString(s) for s in node.getState().getStates() if s in told]
    description = f" — {node.description}" if node.description else ""
    out.append("  " * depth + f"{node.getRoleName()} «{node.name}»{description} {' '.join(states)}")
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            dump_tree(child, depth + 1, out)
    return out
