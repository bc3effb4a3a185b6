# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What bench/startup and bench/startup_trace share: the programs and their
plain-Qt references, on Linux and as Windows programs under Wine, and the
watcher that starts one and sees its first paint.

First paint is told by the X DAMAGE extension: the watcher sees every new
top-level window, and the first time the program draws into the one with the
wanted caption is its first paint (Wine's windows are X windows too). No
polling competes with the program. At that moment it reads the peak resident
memory (VmHWM) of the process, with the pages of its own of each process it
started (the test's keeper), and the processor time all their threads have run
(/proc/PID/task/*/schedstat, in nanoseconds): on a busy machine that time
grows far less than the time on the clock, which also counts the waits for
a processor.
"""

import glob
import os
import select
import subprocess
import time

from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.ext import damage, xtest

import kit_windows
import own_display

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TIMEOUT = 30.0

WELCOME = [kit_windows.WELCOME, kit_windows.SIGN_IN]
ATLAS = [kit_windows.FROG]
LABELLING = [kit_windows.ORGANMATCH]
TEACHER = [kit_windows.TEACHER]
# The teacher's program opens the bench's folder, whose t2.txt holds a class's
# worth of results, a few lessons long.
JOURNAL_RECORDS = 90

PROGRAMS = ["frog", "organmatch", "test", "teacher"]

# name: (command relative to the build folder, captions that must be painted)
LINUX_RUNS = {
    "empty kit window": (["bench/empty_window"], ["Пустое окно"]),
    "frog": (["bin/frog"], ATLAS),
    "frog plain Qt": (["bench/same_widgets", "frog"], ATLAS),
    "organmatch": (["bin/organmatch"], LABELLING),
    "organmatch plain Qt": (["bench/same_widgets", "organmatch"], LABELLING),
    "test": (["bin/test"], WELCOME),
    "test plain Qt": (["bench/same_widgets", "test"], WELCOME),
    "teacher": (["bin/teacher", "{folder}"], TEACHER),
    "teacher plain Qt": (["bench/same_widgets", "teacher", str(JOURNAL_RECORDS)], TEACHER),
}

# The same under Wine, from the Windows build folder.
WINDOWS_RUNS = {
    "empty kit window": (["empty_window.exe"], ["Пустое окно"]),
    "frog": (["bin/frog.exe"], ATLAS),
    "frog plain Qt": (["same_widgets.exe", "frog"], ATLAS),
    "organmatch": (["bin/organmatch.exe"], LABELLING),
    "organmatch plain Qt": (["same_widgets.exe", "organmatch"], LABELLING),
    "test": (["bin/test.exe"], WELCOME),
    "test plain Qt": (["same_widgets.exe", "test"], WELCOME),
    "teacher": (["bin/teacher.exe", "{windows_folder}"], TEACHER),
    "teacher plain Qt": (["same_widgets.exe", "teacher", str(JOURNAL_RECORDS)], TEACHER),
}


def missing(build, runs):
    return [name for name, (command, _) in runs.items() if not os.path.exists(os.path.join(build, command[0]))]


def windows_path(path):
    """The path under Wine of a file of this machine (drive Z: is its root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def make_classroom(folder):
    """The test's questions, and a journal of JOURNAL_RECORDS results."""
    with open(os.path.join(ROOT, "biotest", "sample", "t1.txt"), "rb") as source:
        questions = source.read()
    with open(os.path.join(folder, "t1.txt"), "wb") as target:
        target.write(questions)
    with open(os.path.join(folder, "t2.txt"), "wb") as log:
        for record in range(JOURNAL_RECORDS):
            log.write(f"Ученик {record + 1}{5 + record % 5}А\r\nПроцент верных ответов\r\n"
                      f" {(record * 37) % 101} \r\n".encode("cp1251"))


def linux_environment(work):
    """The programs' environment on Linux: the X display, and the bench's
    folder for their settings (the teacher's program keeps the folder it
    opened), so that no person's own settings are read or changed."""
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=os.path.join(work, "config"))
    for variable in ("QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "WAYLAND_DISPLAY",
                     "PYTHONPATH", "KIT_OWN_DISPLAY", "KIT_STARTUP_TRACE"):
        env.pop(variable, None)
    return env


class Wine:
    """Wine in the bench's own prefix (in the Windows build folder), as the
    Wine tests run it: the Russian locale, Windows 10, Wine's Windows bitmap
    fonts. Its server is started once and kept, so that every round meets a
    warm server, as a pupil's second start does."""

    def __init__(self, build):
        self.wine_run = os.path.join(ROOT, "cmake", "wine-run")
        self.prefix = os.path.join(build, "wine-bench")
        locales = os.path.join(build, "wine-locales")
        os.makedirs(locales, exist_ok=True)
        target = os.path.join(locales, "ru_RU.UTF-8")
        if not os.path.exists(os.path.join(target, "LC_CTYPE")):
            subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", target], check=True, capture_output=True)
        subprocess.run([self.wine_run, "--prepare", self.prefix], check=True)
        fonts = os.path.join(self.prefix, "drive_c", "windows", "Fonts")
        for font in glob.glob("/usr/share/wine/fonts/*"):
            copy = os.path.join(fonts, os.path.basename(font))
            if not os.path.exists(copy):
                subprocess.run(["cp", font, copy], check=True)
        self.env = dict(linux_environment(self.prefix), WINEPREFIX=os.path.abspath(self.prefix), WINEARCH="win64",
                        WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d",
                        LANG="ru_RU.UTF-8", LC_ALL="ru_RU.UTF-8", LOCPATH=locales)
        self.env.pop("QT_QPA_PLATFORM")
        loader = "/usr/lib/wine/wine64"
        self.loader = ["setarch", "x86_64", "--addr-no-randomize",
                       loader if os.path.exists(loader) else "wine64"]

    def command(self, program, arguments):
        return self.loader + [program, *arguments]

    def stop(self):
        subprocess.run([self.wine_run, "--stop", self.prefix], check=False)


def family(pid):
    """The process and every process it has started, and they in turn (the
    test's keeper): what a start costs is theirs together."""
    parents = {}
    for stat in glob.glob("/proc/[0-9]*/stat"):
        try:
            with open(stat) as f:
                text = f.read()
        except OSError:
            continue
        # The name, in parentheses, may hold blanks; the parent follows the state.
        fields = text[text.rfind(")") + 2:].split()
        parents.setdefault(int(fields[1]), []).append(int(stat.split("/")[2]))
    found, todo = [], [pid]
    while todo:
        current = todo.pop()
        found.append(current)
        todo.extend(parents.get(current, []))
    return found


def peak_memory_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass  # a process that has just ended
    return 0


def private_memory_kib(pid):
    """The pages of the process that no other process shares: what a
    process the program started adds to the machine's memory (the libraries'
    pages it maps are the program's own pages already)."""
    total = 0
    try:
        with open(f"/proc/{pid}/smaps_rollup") as rollup:
            for line in rollup:
                if line.startswith(("Private_Clean:", "Private_Dirty:")):
                    total += int(line.split()[1])
    except OSError:
        pass
    return total


def processor_seconds(pid):
    """The time every thread of the process has run on a processor."""
    total = 0
    for stat in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(stat) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that has just ended
    return total / 1e9


def painted_usage(trace, processor, memory):
    """(processor seconds, peak KiB) at the latest "painted:<window>" mark of
    a kit program's start-up trace (common/platform/startuptrace.h), or the
    figures given when there is none. A kit program goes on after its first
    paint (the atlas reads the fonts then, every program sets its icon): read
    from /proc when the paint is seen, that work would count as far as the
    bench lags behind, which on a loaded machine is many milliseconds. The
    references do nothing after their paint, so their /proc figures are
    those of the paint."""
    found = None
    try:
        with open(trace, encoding="utf-8", errors="replace") as f:
            for line in f:
                fields = line.split()
                if len(fields) == 5 and fields[0].startswith("painted:"):
                    found = fields
    except FileNotFoundError:
        pass
    if not found:
        return processor, memory
    return int(found[2]) / 1e6, int(found[3])


class Sample:
    """One start: seconds to the first paint on the clock and on a
    processor, the peak KiB then, and the seconds from a click to its
    repaint (or None)."""

    def __init__(self, wall, processor, memory, reaction=None):
        self.wall, self.processor, self.memory, self.reaction = wall, processor, memory, reaction


class Watcher:
    """Sees the display's new top-level windows and the first drawing into each."""

    def __init__(self, name):
        self.display = xdisplay.Display(name)
        # A window may be gone before its damage is asked for; that is no fault.
        self.display.set_error_handler(lambda *args: None)
        if not self.display.has_extension("DAMAGE"):
            raise SystemExit("the X display has no DAMAGE extension")
        self.display.damage_query_version()
        self.damage_notify = (self.display.query_extension("DAMAGE").first_event
                              + damage.DamageNotifyCode)
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.utf8 = self.display.intern_atom("UTF8_STRING")
        self.net_wm_name = self.display.intern_atom("_NET_WM_NAME")
        self.display.sync()

    def caption(self, window):
        try:
            prop = window.get_full_property(self.net_wm_name, self.utf8)
            if prop:
                return prop.value.decode("utf-8", "replace")
            prop = window.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
            return prop.value.decode("latin-1") if prop else None
        except xerror.XError:
            return None

    def events(self, until):
        """Yields (event, arrival time) until the deadline."""
        while True:
            while self.display.pending_events():
                yield self.display.next_event(), time.monotonic()
            left = until - time.monotonic()
            if left <= 0:
                return
            select.select([self.display], [], [], left)
            # Reading happens in pending_events(); an empty wake-up just loops.
            self.display.pending_events()

    def run(self, command, captions, cwd, env, click=None, started=None, trace=None):
        """Starts command and returns its Sample. started, when given, is
        called with the time.time() just before the start. trace, a file
        name, has a kit program write its start-up marks there, and its
        processor time and peak memory are taken at its last window's
        painted mark (painted_usage)."""
        if trace:
            if os.path.exists(trace):
                os.remove(trace)
            env = dict(env, KIT_STARTUP_TRACE=trace)
        windows = {}      # window id -> Window, every new top-level
        painted = {}      # caption -> seconds after the start
        if started:
            started(time.time())
        began = time.monotonic()
        process = subprocess.Popen(command, cwd=cwd, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            for event, at in self.events(began + TIMEOUT):
                if event.type == X.CreateNotify:
                    windows[event.window.id] = event.window
                    event.window.damage_create(damage.DamageReportNonEmpty)
                elif event.type == self.damage_notify:
                    self.display.damage_subtract(event.damage)
                    window = windows.get(event.drawable.id)
                    name = self.caption(window) if window else None
                    if name in captions and name not in painted:
                        painted[name] = at - began
                        if len(painted) == len(captions):
                            processes = family(process.pid)
                            processor, memory = processor_seconds(process.pid), peak_memory_kib(process.pid)
                            if trace:
                                processor, memory = painted_usage(trace, processor, memory)
                            sample = Sample(max(painted.values()),
                                            processor + sum(map(processor_seconds, processes[1:])),
                                            memory + sum(map(private_memory_kib, processes[1:])))
                            self.drain()
                            if click:
                                sample.reaction = self.click(window, *click)
                            return sample
                if process.poll() is not None:
                    raise SystemExit(f"{command[-1]} ended before painting {captions}")
            raise SystemExit(f"{command}: no first paint of {captions} within {TIMEOUT} s")
        finally:
            own_display.end(process, patience=0)

    def drain(self):
        self.display.sync()
        while self.display.pending_events():
            self.display.next_event()

    def click(self, window, point, repainted):
        """A left click at a window point after the pupil's pause; the time until
        the rectangle repainted (x, y, width, height in the window) is drawn."""
        time.sleep(0.5)
        watch = window.damage_create(damage.DamageReportRawRectangles)
        self.drain()
        place = self.root.translate_coords(window, *point)
        xtest.fake_input(self.display, X.MotionNotify, x=place.x, y=place.y)
        self.display.sync()
        clicked = time.monotonic()
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.flush()
        left, top, width, height = repainted
        for event, at in self.events(clicked + TIMEOUT):
            if event.type == self.damage_notify and event.damage == watch:
                area = event.area
                if (area.x < left + width and left < area.x + area.width
                        and area.y < top + height and top < area.y + area.height):
                    return at - clicked
        raise SystemExit(f"no repaint within {TIMEOUT} s of a click")
