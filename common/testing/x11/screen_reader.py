# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca, the screen reader, run for one test, and what it says.

A test that must prove what a blind pupil hears starts Orca on its own X
display and session bus (kit_add_x11_test runs it under own_display.py),
works the program by keyboard and reads Orca's transcript: every phrase Orca
sends to speech is a line «SPEECH OUTPUT: '…'» of its debug file.

Orca is started from a copy of its launcher that differs in two places: the
debug file is opened line-buffered, so that each phrase is in the file the
moment it is spoken (Orca's own launcher opens it block-buffered), and it does
not refuse to start when another Orca runs under the same user id (another
test's, on another display). Speech goes through a speech-dispatcher of the
test's own, which plays through libao's null driver: a machine without a sound
card speaks all the same. Orca, speech-dispatcher and their settings live in
a private folder that is removed at the end, and every process started here
is ended with the test.

    with screen_reader.started() as orca:
        ...
        orca.expect_heard([f"ПРОВЕРКА {said('push button')}."], "the check")

The test, Orca and the program run in the locale that KIT_HEARD_LOCALE names
(kit_add_heard_test runs each such test in C and in ru_RU.UTF-8): said()
gives Orca's own words (role names and states) in that locale. Focus moves
as a pupil's desktop moves it: a window manager (openbox) runs on the
display and gives the keyboard to the window that is shown or comes back.
"""

import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import kitx
import own_display

ORCA_LAUNCHER = "/usr/bin/orca"
SPEECH_DISPATCHER = "speech-dispatcher"
SPEECH_CONFIG = "/etc/speech-dispatcher"
# Orca's first phrase once it has connected to the desktop, in English and
# in Russian.
STARTED = ("Screen reader on.", "Чтение с экрана включено.")

_SPEECH = "SPEECH OUTPUT: '"
# What follows a phrase: its closing quote, the voice when it is not the
# default one, and the voice settings.
_PHRASE_END = re.compile(r"'(?: voice=\S+)? ?(?:\{.*\})?$")
# Orca's debug module indents the further lines of a phrase that holds line
# breaks by this much.
_CONTINUATION = " " * 18


# The locale of the run, "C" unless KIT_HEARD_LOCALE says otherwise.
LOCALE = os.environ.get("KIT_HEARD_LOCALE") or "C"
# Orca's words in Russian for those the tests expect (at-spi2-core's and
# Orca's own translations).
_RUSSIAN = {
    "push button": "нажимаемая кнопка",
    "image": "изображение",
    "dialog": "диалог",
    "frame": "рамка",
    "text": "текст",
    "label": "метка",
    "panel": "панель",
    "radio button": "радио-кнопка",
    "not selected": "не выбрано",
    "selected": "выбрано",
    "notification": "уведомление",
    "alert": "тревога",
}


def russian():
    return LOCALE.startswith("ru")


def said(words):
    """Orca's own words (a role's name, a state) as Orca says them in the
    locale of the run."""
    return _RUSSIAN[words] if russian() else words


def skip(why):
    print("skipped: " + why)
    sys.exit(kitx.SKIP)


def launcher_copy(folder):
    """The copy of Orca's launcher described above, written into folder; None
    when the installed launcher does not read as expected."""
    with open(ORCA_LAUNCHER, encoding="utf-8") as source:
        text = source.read()
    changes = [
        ("debug.debugFile = open(args.debug_file, 'w')",
         "debug.debugFile = open(args.debug_file, 'w', buffering=1)"),
        ("    if otherOrcas():\n", "    if False:\n"),
    ]
    for old, new in changes:
        if old not in text:
            return None
        text = text.replace(old, new)
    path = os.path.join(folder, "orca-line-buffered")
    with open(path, "w", encoding="utf-8") as copy:
        copy.write(text)
    return path


def _interpreter_of(script):
    """The command line of a script's #! line: Orca runs with the Python it
    was installed for, whichever one runs the test."""
    with open(script, encoding="utf-8") as source:
        first = source.readline()
    return first[2:].split() if first.startswith("#!") else [sys.executable]


def phrases_of(transcript):
    """The phrases of an Orca debug file's text, in the order spoken."""
    phrases = []
    # The last piece is either empty or a line still being written.
    lines = transcript.split("\n")[:-1]
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if _SPEECH not in line:
            continue
        while i < len(lines) and lines[i].startswith(_CONTINUATION):
            line += "\n" + lines[i][len(_CONTINUATION):]
            i += 1
        phrase = line[line.index(_SPEECH) + len(_SPEECH):]
        end = _PHRASE_END.search(phrase)
        if end:
            phrases.append(phrase[:end.start()])
    return phrases


def contains_in_order(heard, expected):
    """Whether each expected phrase is heard, after the one before it, and
    no more often than it is expected: a phrase said twice where it is
    expected once does not match. A phrase matches a heard one that it
    equals or, given as re.compile(...), one that it matches in full."""
    position = 0
    for wanted in expected:
        while position < len(heard) and not _matches(wanted, heard[position]):
            position += 1
        if position == len(heard):
            return False
        position += 1
    return not repeated(heard, expected)


def repeated(heard, expected):
    """The expected phrases heard more often than they are expected."""
    return [getattr(wanted, "pattern", wanted) for wanted in _distinct(expected)
            if sum(_matches(wanted, phrase) for phrase in heard)
            > sum(_same(wanted, other) for other in expected)]


def _distinct(expected):
    distinct = []
    for wanted in expected:
        if not any(_same(wanted, other) for other in distinct):
            distinct.append(wanted)
    return distinct


def _same(a, b):
    return getattr(a, "pattern", a) == getattr(b, "pattern", b) and type(a) is type(b)


def _matches(wanted, phrase):
    if isinstance(wanted, re.Pattern):
        return wanted.fullmatch(phrase) is not None
    return wanted == phrase


class ScreenReader:
    """A running Orca with its speech-dispatcher; see started()."""

    def __init__(self, folder):
        self.folder = folder
        self.processes = []
        self.debug_file = os.path.join(folder, "orca-debug.txt")
        self._seen = 0

    def start(self, timeout=60):
        for tool in (ORCA_LAUNCHER, shutil.which(SPEECH_DISPATCHER)):
            if not tool or not os.path.exists(tool):
                skip("needs Orca and speech-dispatcher (Debian's orca and speech-dispatcher)")
        launcher = launcher_copy(self.folder)
        if launcher is None:
            skip(f"{ORCA_LAUNCHER} is not the launcher this test knows how to copy")
        env = self._environment()
        socket = os.path.join(self.folder, "speechd.sock")
        self._start_speech(env, socket)
        env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        kitx.accessibility()
        # A fresh settings folder: Orca's defaults, speech on.
        prefs = os.path.join(self.folder, "orca-prefs")
        os.makedirs(prefs)
        self.orca_messages = open(os.path.join(self.folder, "orca-messages.txt"), "w+")
        self.orca = subprocess.Popen([*_interpreter_of(ORCA_LAUNCHER), launcher, "--debug-file", self.debug_file,
                                      "--user-prefs", prefs],
                                     env=env, stdout=self.orca_messages, stderr=subprocess.STDOUT,
                                     start_new_session=True)
        self.processes.append(self.orca)
        deadline = time.monotonic() + timeout
        while not set(STARTED) & set(self.phrases()):
            if self.orca.poll() is not None:
                self.orca_messages.seek(0)
                skip(f"Orca ended with {self.orca.returncode} before it spoke: "
                     + self.orca_messages.read()[-1500:])
            if time.monotonic() > deadline:
                skip(f"Orca did not speak within {timeout} s")
            time.sleep(kitx.POLL * 5)
        return self

    def _environment(self):
        """Private home and settings folders, so that nothing of the machine's
        user (settings, a running speech server) is used or changed."""
        home = os.path.join(self.folder, "home")
        env = dict(os.environ, HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_RUNTIME_DIR=os.path.join(self.folder, "runtime"),
                   GSETTINGS_BACKEND="memory")
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            os.makedirs(env[name], exist_ok=True)
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        # libao reads its driver from ~/.libao: no sound card is needed.
        with open(os.path.join(home, ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        return env

    def _start_speech(self, env, socket):
        config = os.path.join(self.folder, "speech-dispatcher")
        shutil.copytree(SPEECH_CONFIG, config)
        with open(os.path.join(config, "speechd.conf"), "a") as conf:
            conf.write('\nAudioOutputMethod "libao"\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                       'DefaultModule espeak-ng\n')
        logs = os.path.join(self.folder, "speech-logs")
        os.makedirs(logs)
        speech = subprocess.Popen([SPEECH_DISPATCHER, "--run-single", "--timeout", "0",
                                   "--config-dir", config, "--log-dir", logs,
                                   "--communication-method", "unix_socket", "--socket-path", socket,
                                   "--pid-file", os.path.join(self.folder, "speechd.pid")],
                                  env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  start_new_session=True)
        self.processes.append(speech)
        deadline = time.monotonic() + kitx.TIMEOUT
        while not os.path.exists(socket):
            if speech.poll() is not None or time.monotonic() > deadline:
                skip("speech-dispatcher did not start")
            time.sleep(kitx.POLL)

    def phrases(self):
        """Everything Orca has spoken so far, in order."""
        try:
            with open(self.debug_file, encoding="utf-8", errors="replace") as debug:
                return phrases_of(debug.read())
        except FileNotFoundError:
            return []

    def mark(self):
        """Starts a new step: heard() and expect_heard() look only at what is
        spoken after this."""
        self._seen = len(self.phrases())

    def heard(self):
        """What Orca has spoken since the last mark()."""
        return self.phrases()[self._seen:]

    def expect_heard(self, expected, what, timeout=kitx.TIMEOUT):
        """Waits until Orca has spoken the expected phrases, in this order
        (others may come between), since the last mark(); then marks."""
        try:
            kitx.wait_until(lambda: contains_in_order(self.heard(), expected), what, timeout)
        except AssertionError:
            twice = repeated(self.heard(), expected)
            raise AssertionError(f"{what}: Orca said {self.heard()}, expected in this order "
                                 f"{[getattr(e, 'pattern', e) for e in expected]}"
                                 + (f", each once, but heard more often: {twice}" if twice else "")) from None
        heard = self.heard()
        self.mark()
        return heard

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                # Each was started in a session of its own: its children
                # (speech-dispatcher's output module) end with it.
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        if getattr(self, "orca_messages", None):
            self.orca_messages.close()


def _use_locale(folder):
    """Makes the run's locale that of this process, so of Orca, its speech
    and the programs started after it. A machine without it (the kit's
    set-up makes ru_RU.UTF-8) gets a private copy made with localedef."""
    # The C locale with UTF-8 characters, which xdotool needs to type Cyrillic.
    os.environ["LANG"] = os.environ["LC_ALL"] = "C.UTF-8" if LOCALE == "C" else LOCALE
    os.environ.pop("LANGUAGE", None)
    if LOCALE == "C" or _locale_installed(LOCALE):
        return
    if shutil.which("localedef") is None:
        skip(f"needs the locale {LOCALE} or localedef to make it")
    locales = os.path.join(folder, "locales")
    name, _, charset = LOCALE.partition(".")
    subprocess.run(["localedef", "-i", name, "-f", charset or "UTF-8", os.path.join(locales, LOCALE)],
                   check=True, capture_output=True)
    os.environ["LOCPATH"] = locales


def _locale_installed(name):
    wanted = name.lower().replace("utf-8", "utf8")
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    return wanted in (entry.lower() for entry in listed)


_OPENBOX_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc"/>
"""


@contextlib.contextmanager
def started():
    """A running Orca that has spoken its first phrase, under a window
    manager and in the locale of the run; ended, with everything it started,
    when the block ends. Exits with CTest's skip status, saying why, where
    Orca, speech-dispatcher or openbox cannot start."""
    kitx.require_display()
    if shutil.which("openbox") is None:
        skip("needs openbox, the window manager that moves the focus")
    with tempfile.TemporaryDirectory(prefix="orca-") as folder:
        _use_locale(folder)
        config = os.path.join(folder, "openbox.xml")
        with open(config, "w") as out:
            out.write(_OPENBOX_CONFIG)
        openbox = kitx.start_window_manager(config)
        reader = ScreenReader(folder)
        try:
            yield reader.start()
        finally:
            reader.close()
            own_display.end(openbox)
