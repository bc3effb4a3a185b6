# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the kit's Windows programs under Wine on the test's own X display.

The programs run as a Russian classroom computer has them: Wine in the
Russian locale (code page 1251 for the programs' "ANSI" files), with the
Windows bitmap fonts in the prefix, and the Russian keyboard map, so that
xdotool can type Cyrillic into them. The prefix is made
once per test in its build folder (kit_add_wine_test), under a lock; each
test ends the prefix's Wine server before it ends, so that the next run starts
on its own display. Windows, clicks and
screenshots are kitx's: Wine's windows are plain X windows.
"""

import contextlib
import fcntl
import glob
import os
import shutil
import subprocess

import kitx

WINE_RUN = os.environ.get("KIT_WINE_RUN", "")
WINE_FONTS = "/usr/share/wine/fonts"


def require_wine():
    if not WINE_RUN or subprocess.run([WINE_RUN, "--check"], capture_output=True).returncode != 0:
        print("skipped: needs a 64-bit Wine")
        raise SystemExit(kitx.SKIP)
    kitx.require_display()


@contextlib.contextmanager
def locked(path):
    with open(path + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        yield


def russian_locale(folder):
    """A folder holding the glibc locale ru_RU.UTF-8, for LOCPATH: Wine takes
    its code pages from the Unix locale, which a build machine may lack."""
    os.makedirs(folder, exist_ok=True)
    with locked(folder):
        target = os.path.join(folder, "ru_RU.UTF-8")
        if not os.path.exists(os.path.join(target, "LC_CTYPE")):
            subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", target],
                           check=True, capture_output=True)
    return folder


def prepare(prefix, windows_fonts=None):
    """Makes the prefix on first use; with windows_fonts (by default unless
    KIT_WINE_WINDOWS_FONTS is 0) it holds Wine's copies of the Windows bitmap
    faces ("MS Sans Serif" among them), which Wine finds only in the prefix's
    own Fonts folder."""
    if windows_fonts is None:
        windows_fonts = os.environ.get("KIT_WINE_WINDOWS_FONTS", "1") != "0"
    subprocess.run([WINE_RUN, "--prepare", prefix], check=True)
    with locked(prefix):
        fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
        if windows_fonts:
            for font in glob.glob(os.path.join(WINE_FONTS, "*")):
                target = os.path.join(fonts, os.path.basename(font))
                if not os.path.exists(target):
                    shutil.copy(font, target)
    return prefix


def windows_path(path):
    """The path under Wine of a file of this machine (drive Z: is its root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Wine:
    """Wine in one prefix, on this display, in the Russian locale."""

    def __init__(self, prefix, locales):
        self.prefix = os.path.abspath(prefix)
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEARCH="win64", WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d",
                        LANG="ru_RU.UTF-8", LC_ALL="ru_RU.UTF-8", LOCPATH=locales)
        # xdotool types a character through the keyboard map: Cyrillic needs
        # the Russian map (which has the digits too), set before Wine reads
        # the map at its start.
        kitx.run("setxkbmap", "-layout", "ru")

    def start(self, program, *args, cwd=None, debug=None, log=None, env=None):
        """Starts a Windows program; the Popen is the program itself. debug
        names Wine's debug channels, whose messages go to the file log; env
        adds to the program's environment."""
        env = dict(self.env, **(env or {}))
        if debug:
            env["WINEDEBUG"] = debug
        return subprocess.Popen(["setarch", "x86_64", "--addr-no-randomize", self.loader(), program, *args],
                                cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                                stderr=log or subprocess.DEVNULL)

    def run(self, program, *args, cwd=None, debug=None, log=None, timeout=120):
        """Runs a Windows program to its end; its exit status."""
        process = self.start(program, *args, cwd=cwd, debug=debug, log=log)
        return process.wait(timeout=timeout)

    def unix_path(self, path):
        """The file of this machine a path on the prefix's drive C: names."""
        assert path[:3].upper() == "C:\\", path
        return os.path.join(self.prefix, "drive_c", *path[3:].split("\\"))

    @staticmethod
    def loader():
        """Debian's 64-bit loader, or one on PATH (as wine-run finds it)."""
        return "/usr/lib/wine/wine64" if os.path.exists("/usr/lib/wine/wine64") else shutil.which("wine64")

    def stop(self):
        """Ends the prefix's Wine server and every program in it, and waits."""
        subprocess.run([WINE_RUN, "--stop", self.prefix], env=self.env, check=False)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.stop()


def window(caption, timeout=kitx.TIMEOUT):
    """The visible window of this display with exactly this caption."""

    def shown():
        found = kitx.run("xdotool", "search", "--onlyvisible", "--name", caption, check=False).split()
        exact = [w for w in found if kitx.run("xdotool", "getwindowname", w, check=False).rstrip("\n") == caption]
        return exact[0] if exact else None

    return kitx.Window(kitx.wait_until(shown, f"window «{caption}»", timeout))


class Notifications:
    """The UI Automation notifications a program's test build raises, as it
    writes them to the file named by KIT_NOTIFICATIONS (common/testing/
    transcript.cpp): (window title, kind, processing, text) lines, the title
    "?" where the provider does not tell its window."""

    def __init__(self, folder, name="notifications.txt"):
        self.path = os.path.join(folder, name)
        open(self.path, "wb").close()

    def environment(self):
        return {"KIT_NOTIFICATIONS": windows_path(self.path)}

    def lines(self):
        with open(self.path, encoding="utf-8") as f:
            return [tuple(line.rstrip("\n").split("\t", 3)) for line in f if line.count("\t") >= 3]

    def texts(self):
        return [text for _, _, _, text in self.lines()]

    def expect_soon(self, expected, what, timeout=kitx.TIMEOUT):
        """Waits until the texts raised are these, in this order."""
        kitx.expect_soon(self.texts, expected, what, timeout)


class Transcript:
    """The texts a program's test build (<program>_probe) shows in its labels,
    as it writes them to the file named by KIT_TRANSCRIPT
    (common/testing/transcript.cpp): (window title, label, fit, text) lines,
    fit being "whole", or "cut" for a label too low for its text."""

    def __init__(self, folder, name="transcript.txt"):
        self.path = os.path.join(folder, name)
        open(self.path, "wb").close()

    def environment(self):
        return {"KIT_TRANSCRIPT": windows_path(self.path)}

    def lines(self):
        with open(self.path, encoding="utf-8") as f:
            return [tuple(line.rstrip("\n").split("\t", 3)) for line in f if line.count("\t") >= 3]

    def shown(self, label, window=None):
        """The text the label shows now (its last painted one), or None."""
        texts = [text for title, name, _, text in self.lines() if name == label and window in (None, title)]
        return texts[-1] if texts else None

    def showing(self, window):
        """{label: (fit, text)} of what each label of the window shows now."""
        return {name: (fit, text) for title, name, fit, text in self.lines() if title == window}

    def expect_soon(self, label, expected, what, window=None, timeout=kitx.TIMEOUT):
        kitx.expect_soon(lambda: self.shown(label, window), expected, what, timeout)


def registry_values(prefix, key, hive="system.reg"):
    """{name: value} of one key of a prefix's registry, as Wine saved it
    (after the prefix's server ended): strings as str, DWORDs as int. key is
    written as Windows writes it, below the hive (Software\\FrogKit)."""
    wanted = "[" + key.replace("\\", "\\\\").lower() + "]"
    values, inside = {}, False
    with open(os.path.join(prefix, hive), encoding="utf-8", errors="surrogateescape") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("["):
                inside = line.split("]")[0].lower() + "]" == wanted
                continue
            if not inside or not line.startswith('"'):
                continue
            name, _, value = line[1:].partition('"=')
            if value.startswith("dword:"):
                values[name] = int(value[6:], 16)
            elif value.startswith('"'):
                values[name] = _registry_string(value[1:-1])
            else:
                values[name] = value
    return values


def _registry_string(text):
    """A string as Wine's registry files escape it: \\\\, \\", \\n and \\x0430."""
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            if n == "x":
                digits = ""
                while len(digits) < 4 and i + 2 + len(digits) < len(text) \
                        and text[i + 2 + len(digits)] in "0123456789abcdefABCDEF":
                    digits += text[i + 2 + len(digits)]
                out.append(chr(int(digits, 16)))
                i += 2 + len(digits)
                continue
            out.append({"n": "\n", "r": "\r", "t": "\t", "0": "\0"}.get(n, n))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)
