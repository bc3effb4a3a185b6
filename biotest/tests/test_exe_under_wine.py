#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""test.exe under Wine, as a pupil at a Windows computer meets it: sign in
with Cyrillic typed on the Russian keyboard, answer 27 questions with the
mouse, accept every verdict with Return and take the result; t2.txt must
then hold the earlier record and the new one, byte for byte what the Linux
build writes for the same answers (test_on_screen.py): Windows-1251, CR LF.
The program is its test build (biotest_app_probe.exe), whose transcript
tells which box shows what; the clicks and keys are real. (Copies appending
at once are the Windows tests of the result log's, which start several
processes under Wine.)

usage: test_exe_under_wine.py <biotest_app_probe.exe> <t1.txt>
"""

import os
import shutil
import sys
import time

import kitx
import kit_windows as facts
import winex

EARLIER = "Сидорова Анна7Б\r\nПроцент верных ответов\r\n 100 \r\n".encode("cp1251")
PETROV = "Петров Иван8А\r\nПроцент верных ответов\r\n 74 \r\n".encode("cp1251")
MESSAGE_LABEL = "qt_msgbox_label"
QUESTION_LABEL = "Label1"


def press_return():
    # Without --clearmodifiers: under the Russian map its release of the
    # modifiers keeps Wine from taking the key.
    kitx.run("xdotool", "key", "Return")


class Pupil:
    """The test on the display: its process and its transcript."""

    def __init__(self, wine, program, classroom, scratch, tag):
        self.transcript = winex.Transcript(scratch, f"transcript-{tag}.txt")
        self.pid = str(wine.start(program, cwd=classroom, env=self.transcript.environment()).pid)
        self.seen = 0

    def windows(self, caption):
        found = kitx.run("xdotool", "search", "--onlyvisible", "--pid", self.pid, "--name", ".*",
                         check=False).split()
        return [w for w in found if kitx.run("xdotool", "getwindowname", w, check=False).rstrip("\n") == caption]

    def window(self, caption, timeout=60):
        return kitx.Window(kitx.wait_until(lambda: (self.windows(caption) or [None])[0],
                                           f"window «{caption}» of test.exe {self.pid}", timeout))

    def focus(self, caption):
        """Gives a box the keyboard as a pupil does, with a click inside it
        (its top-left corner, on no control)."""
        self.window(caption).click(4, 4)

    def next_text(self, matches, what, timeout=kitx.TIMEOUT):
        """The next label text the transcript gets that matches(title, label, text)."""

        def arrived():
            lines = self.transcript.lines()
            for index in range(self.seen, len(lines)):
                title, label, _, text = lines[index]
                if matches(title, label, text):
                    self.seen = index + 1
                    return (text,)
            return None

        return kitx.wait_until(arrived, what, timeout)[0]

    def sign_in(self, prompts_and_entries):
        """Answers the sign-in boxes in turn. Wine may give a new box the
        keyboard a moment after it is painted: keys typed before that are
        lost, the box is left empty and the program asks again, and then the
        entry is typed again."""
        pending = list(prompts_and_entries)
        shown = self.next_text(lambda title, *_: title == facts.SIGN_IN, "the first sign-in box")
        for attempt in range(3 * len(pending)):
            prompt, entry = pending[0]
            kitx.expect(shown, prompt, "the sign-in box's prompt")
            self.focus(facts.SIGN_IN)
            kitx.run("xdotool", "type", "--delay", "60", entry)
            press_return()
            asked = self.next_sign_in_prompt(last=len(pending) == 1)
            if asked == prompt:
                continue
            pending.pop(0)
            if not pending:
                kitx.expect(asked, None, "a sign-in box after the last one")
                return
            shown = asked
        raise AssertionError(f"the sign-in box «{pending[0][0]}» kept asking")

    def next_sign_in_prompt(self, last):
        """The prompt of the next sign-in box; after the last one, None once
        no sign-in box has been on screen for a second."""
        gone_since = []

        def settled():
            lines = self.transcript.lines()
            for index in range(self.seen, len(lines)):
                if lines[index][0] == facts.SIGN_IN:
                    self.seen = index + 1
                    return (lines[index][3],)
            if not last or self.windows(facts.SIGN_IN):
                gone_since.clear()
                return None
            gone_since[:] = gone_since or [time.monotonic()]
            return (None,) if time.monotonic() - gone_since[0] > 1 else None

        return kitx.wait_until(settled, "the next sign-in box" + (", or none" if last else ""))[0]

    def accept(self, caption, expected, shown=None):
        """Reads the message box that comes next (unless it was read as
        shown), and closes it with Return."""
        if shown is None:
            shown = self.next_text(lambda _, label, __: label == MESSAGE_LABEL, f"the box «{caption}»")
        kitx.expect(shown, expected, f"the message in «{caption}»")
        self.focus(caption)
        press_return()
        kitx.wait_until(lambda: not self.windows(caption), f"«{caption}» closing")

    def answer(self, t1_path, shots=None):
        """Signs in as Петров Иван of 8А and answers as test_on_screen.py does:
        questions 1 to 20 right, 21 to 26 wrong, none for 27, and the result
        is not taken yet."""
        self.prompts = [prompt for prompt, _, _ in facts.questions(t1_path)]
        rights = facts.right_options(t1_path)
        welcome = self.window(facts.WELCOME)
        kitx.expect(welcome.geometry()[2:], facts.WELCOME_SIZE, "welcome window size")
        self.sign_in([("Введите Вашу фамилию и имя", "Петров Иван"), ("Введите класс", "8А")])
        welcome.click(*facts.START_BUTTON)
        self.test = self.window(facts.TEST)
        _, _, width, height = self.test.geometry()
        self.menu = height - 443
        assert width == 509 and 0 < self.menu < 40, f"test window {width} x {height}"
        if shots:
            self.test.screenshot_when(os.path.join(shots, "question.png"),
                                      lambda shot: self.test.pixel(shot, *self.at(facts.FRAME_MARGIN))
                                      == facts.GREEN, "question 1 in its green frame")
        for question in range(1, 27):
            self.wait_for_question(question)
            right = rights[question - 1]
            option = facts.option_centre(right if question <= 20 else (right + 1) % 4)
            verdict = self.choose(option, facts.NEXT_BUTTON)
            self.accept(facts.VERDICT, "Правильно" if question <= 20 else "Неправильно", verdict)
        self.wait_for_question(27)

    def choose(self, option, button):
        """Clicks the option, then the button, until a verdict comes: Wine now
        and then drops the first click on a window just given back from a
        box. A click that lands again does no harm: the option is chosen
        already, and the box, once up, keeps the window from the button."""
        for attempt in range(3):
            if option:
                self.test.click(*self.at(option))
            self.test.click(*self.at(button))
            try:
                return self.next_text(lambda _, label, __: label == MESSAGE_LABEL, "a verdict",
                                      timeout=5 if attempt < 2 else kitx.TIMEOUT)
            except AssertionError:
                if attempt == 2:
                    raise

    def wait_for_question(self, number):
        """Until the test window shows the question: a click sent before Wine
        gives the window back from the closed box would be lost."""
        prompt = self.prompts[number - 1]
        self.transcript.expect_soon(QUESTION_LABEL, prompt, f"question {number}", window=facts.TEST)

    def at(self, point):
        return point[0], self.menu + point[1]

    def take_result(self):
        """«Результат» with no option chosen for question 27; the verdict."""
        return self.choose(None, facts.RESULT_BUTTON)

    def accept_result(self, verdict):
        self.accept(facts.VERDICT, "Неправильно", verdict)
        self.accept(facts.COUNT, "20")


def log_of(classroom):
    with open(os.path.join(classroom, "t2.txt"), "rb") as log:
        return log.read()


def classroom_with(folder, name, t1_path, log):
    classroom = os.path.join(folder, name)
    os.mkdir(classroom)
    shutil.copyfile(t1_path, os.path.join(classroom, "t1.txt"))
    with open(os.path.join(classroom, "t2.txt"), "wb") as t2:
        t2.write(log)
    return classroom


def main(program, t1_path):
    winex.require_wine()
    prefix = winex.prepare(os.environ["KIT_WINE_PREFIX"])
    locales = winex.russian_locale(os.environ["KIT_WINE_LOCALES"])
    with kitx.temporary_folder("test-exe-") as folder, winex.Wine(prefix, locales) as wine:
        shots = kitx.screenshots_folder(folder)
        # A folder with Cyrillic and a blank in its name, as a school names it.
        classroom = classroom_with(folder, "Класс 8 А", t1_path, EARLIER)
        pupil = Pupil(wine, program, classroom, folder, "one")
        pupil.answer(t1_path, shots)
        pupil.accept_result(pupil.take_result())
        kitx.expect_soon(lambda: log_of(classroom), EARLIER + PETROV, "t2.txt")
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*(os.path.abspath(arg) for arg in sys.argv[1:])))
