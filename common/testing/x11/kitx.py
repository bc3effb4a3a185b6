"""Drives the kit's real programs on an X display, as a pupil would.

Starts a program in a folder of its own, finds its windows by caption, clicks,
drags and types with xdotool, takes screenshots with ImageMagick and reads
the controls' texts and places through the accessibility tree (AT-SPI).
Needs DISPLAY and a D-Bus session (./kit check provides both).
"""

import os
import shutil
import subprocess
import sys
import time

SKIP = 77  # CTest's SKIP_RETURN_CODE for the X display tests


def require_display():
    missing = [tool for tool in ("xdotool", "import") if shutil.which(tool) is None]
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS") or missing:
        print("skipped: needs an X display, a D-Bus session and " + ", ".join(missing or ["xdotool"]))
        sys.exit(SKIP)


def run(*args, check=True):
    return subprocess.run(args, check=check, capture_output=True, text=True).stdout


class Accessibility:
    """The AT-SPI bus for this test, started if the session has none yet."""

    def __init__(self):
        self.launcher = None
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if os.path.exists(launcher):
            self.launcher = subprocess.Popen([launcher, "--launch-immediately"],
                                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.5)

    def close(self):
        if self.launcher:
            self.launcher.terminate()
            self.launcher.wait()


class Program:
    def __init__(self, path, cwd):
        require_display()
        self.accessibility = Accessibility()
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1")
        self.name = os.path.basename(path)
        self.process = subprocess.Popen([path], cwd=cwd, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def visible_windows(self, caption):
        """Ids of the program's visible windows with exactly this caption.

        xdotool's own name match lets through every window whose name it
        cannot decode (Qt gives a Cyrillic title as COMPOUND_TEXT), so each
        candidate's name is read back and compared."""
        found = run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid),
                    "--name", "^" + caption + "$", check=False).split()
        return [w for w in found
                if run("xdotool", "getwindowname", w, check=False).rstrip("\n") == caption]

    def window(self, caption, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            out = self.visible_windows(caption)
            if out:
                time.sleep(0.3)
                return Window(out[-1])
            if self.process.poll() is not None:
                raise AssertionError(f"{self.name} ended before showing «{caption}»")
            time.sleep(0.1)
        raise AssertionError(f"no window «{caption}» within {timeout} s")

    def has_window(self, caption):
        return bool(self.visible_windows(caption))

    def wait_exit(self, timeout=10):
        return self.process.wait(timeout=timeout)

    def accessible(self):
        """The program's application node in the accessibility tree."""
        import pyatspi
        deadline = time.time() + 10
        while time.time() < deadline:
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == self.name:
                    return app
            time.sleep(0.2)
        raise AssertionError(f"{self.name} is not in the accessibility tree")

    def nodes(self, *roles):
        """Every node of the program's accessibility tree with one of these roles."""
        found = []

        def walk(node):
            for i in range(node.childCount):
                child = node.getChildAtIndex(i)
                if child is None:
                    continue
                if child.getRole() in roles:
                    found.append(child)
                walk(child)

        walk(self.accessible())
        return found

    def labels(self):
        """(text, x, y, width, height) of every visible label, screen coordinates."""
        import pyatspi
        return [(node.name, *extents(node)) for node in self.nodes(pyatspi.ROLE_LABEL)]

    def text_fields(self):
        """The texts of the program's visible edit fields, from the accessibility tree."""
        import pyatspi
        return [node.queryText().getText(0, -1)
                for node in self.nodes(pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)]

    def type_into_field(self, text, attempts=4):
        """Types into the focused edit field and makes sure it got every character.

        xdotool types a character the keyboard map lacks by binding it to a
        spare key for a moment; when the program reads the key before the new
        map, the character is lost. So the field is read back, and cleared and
        typed again until it holds the text."""
        for _ in range(attempts):
            type_text(text)
            if text in self.text_fields():
                return
            key("ctrl+a")
            key("BackSpace")
        raise AssertionError(f"could not type «{text}»: the field holds {self.text_fields()}")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.accessibility.close()


class Window:
    def __init__(self, window_id):
        self.id = window_id

    def geometry(self):
        """x, y, width, height of the window's inside, in screen pixels."""
        values = dict(line.split("=") for line in
                      run("xdotool", "getwindowgeometry", "--shell", self.id).split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def screen_point(self, x, y):
        left, top, _, _ = self.geometry()
        return left + x, top + y

    def click(self, x, y):
        sx, sy = self.screen_point(x, y)
        run("xdotool", "mousemove", "--sync", str(sx), str(sy))
        run("xdotool", "click", "1")
        time.sleep(0.25)

    def drag(self, x1, y1, x2, y2, steps=6):
        sx, sy = self.screen_point(x1, y1)
        ex, ey = self.screen_point(x2, y2)
        run("xdotool", "mousemove", "--sync", str(sx), str(sy))
        run("xdotool", "mousedown", "1")
        for i in range(1, steps + 1):
            run("xdotool", "mousemove", "--sync", str(sx + (ex - sx) * i // steps),
                str(sy + (ey - sy) * i // steps))
            time.sleep(0.03)
        run("xdotool", "mouseup", "1")
        time.sleep(0.25)

    def screenshot(self, path):
        run("import", "-window", self.id, path)
        return path

    def pixel(self, path, x, y):
        """The (r, g, b) of a pixel of a screenshot taken with screenshot()."""
        out = run("convert", path, "-format", f"%[pixel:p{{{x},{y}}}]", "info:")
        return parse_colour(out)


def extents(node):
    """x, y, width, height of an accessibility node, screen coordinates."""
    import pyatspi
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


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
    time.sleep(0.3)


def type_text(text):
    run("xdotool", "type", "--delay", "120", text)
    time.sleep(0.3)


class Events:
    """The accessibility events of the given kinds, as a screen reader gets them.

    Kinds are AT-SPI event names such as "object:state-changed:focused" or
    "object:property-change:accessible-name". Each event is kept as
    (kind, role, name, detail), the source's role and name read when it came;
    history holds all of them, unread those not yet taken or waited for."""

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

    def wait(self, kind, timeout=5, **match):
        """The next event of this kind (and of this role, name or detail if
        given), dropping those before it; fails after timeout seconds."""
        deadline = time.time() + timeout
        while True:
            self.pump()
            while self.unread:
                event = self.unread.pop(0)
                fields = dict(zip(("kind", "role", "name", "detail"), event))
                if event[0] == kind and all(fields[k] == v for k, v in match.items()):
                    return event
            if time.time() > deadline:
                raise AssertionError(f"no {kind} {match} within {timeout} s")
            time.sleep(0.02)

    def focus_after(self, key_name, timeout=5):
        """Presses a key and gives (role, name) of what takes the focus."""
        self.take()
        run("xdotool", "key", "--clearmodifiers", key_name)
        _, role, name, _ = self.wait("object:state-changed:focused", timeout, detail=1)
        return role, name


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
