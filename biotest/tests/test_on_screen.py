#!/usr/bin/python3
"""The real test program on an X display, as a pupil meets it: sign in with
the keyboard, start the test, answer 27 questions with the mouse, accept
every message box with Return, take the result and leave by "Выход"; then
the result log must hold the earlier record and the new one, byte for byte.

usage: test_on_screen.py <program> <t1.txt>
Screenshots go to a temporary folder, or to $KIT_SCREENSHOTS when set."""

import os
import shutil
import sys
import tempfile
import time

import kitx

WELCOME = "Проверь свои знания по биологии"
SIGN_IN = "Регистрация"
TEST = "Тест по биологии"
COUNT = "Количество правильных ответов"
VERDICT = " "  # an empty title, which the window system gets as a blank

GREEN = (0, 192, 0)
WHITE = (255, 255, 255)
FIRST_FRAME_COLOUR = (208, 35, 231)  # the first colour of the fixed sequence

# Window pixels (client area of each window; the test window's menu bar lies above it).
START_BUTTON = (372, 104)
NEXT_BUTTON = (464, 288)
RESULT_BUTTON = (464, 256)
FRAME_MARGIN = (12, 200)  # inside Frame1, left of the options


def option_centre(index):
    return 204, 144 + 72 * index


def right_options(t1_path):
    """The right option of each of the first 27 questions of a question file."""
    lines = open(t1_path, "rb").read().decode("cp1251").split("\r\n")
    return [int(lines[6 * q + 5].strip()) for q in range(27)]


class Run:
    def __init__(self, program, shots):
        self.program = program
        self.shots = shots

    def shot(self, window, name):
        return window.screenshot(os.path.join(self.shots, name + ".png"))

    def dialog(self, caption):
        """The dialog with this caption, once it stands alone over the windows."""
        return self.program.window(caption)

    def accept(self, caption, screenshot=None):
        box = self.dialog(caption)
        if screenshot:
            self.shot(box, screenshot)
        kitx.key("Return")
        deadline = time.time() + 10
        while self.program.has_window(caption) and time.time() < deadline:
            time.sleep(0.1)
        assert not self.program.has_window(caption), f"«{caption}» did not close"

    def sign_in(self, entry, screenshot=None):
        box = self.dialog(SIGN_IN)
        if screenshot:
            self.shot(box, screenshot)
        self.program.type_into_field(entry)
        kitx.key("Return")
        time.sleep(0.5)


def check(program, folder, shots, rights):
    run = Run(program, shots)
    welcome = program.window(WELCOME)
    kitx.expect(welcome.geometry()[2:], (509, 435), "welcome window size")
    run.sign_in("Петров Иван", "input_box")
    run.sign_in("8А")
    assert not program.has_window(SIGN_IN), "a third sign-in box"
    assert not program.has_window(TEST), "the test window shows before «Начать тест»"

    shown = run.shot(welcome, "welcome")
    kitx.expect(welcome.pixel(shown, 507, 300), WHITE, "welcome background right of the photo")
    kitx.expect(welcome.pixel(shown, 310, 90), (192, 192, 0), "«Начать тест»")

    welcome.click(*START_BUTTON)
    test = program.window(TEST)
    _, _, width, height = test.geometry()
    menu = height - 443
    assert width == 509 and 0 < menu < 40, f"test window {width} x {height}"
    assert not program.has_window(WELCOME), "the welcome window stays after «Начать тест»"

    def at(point):
        return point[0], menu + point[1]

    shown = run.shot(test, "question")
    kitx.expect(test.pixel(shown, *at(FRAME_MARGIN)), GREEN, "frame of question 1")

    # Questions 1 to 20 right, 21 to 26 wrong, none chosen for 27: 20 right, 74 per cent.
    for question in range(1, 27):
        right = rights[question - 1]
        test.click(*at(option_centre(right if question <= 20 else (right + 1) % 4)))
        test.click(*at(NEXT_BUTTON))
        if question == 1:
            under = run.shot(test, "under_verdict")
            kitx.expect(test.pixel(under, *at(FRAME_MARGIN)), FIRST_FRAME_COLOUR,
                   "frame colour under the first verdict")
        run.accept(VERDICT, "verdict" if question == 1 else None)

    test.click(*at(RESULT_BUTTON))
    run.accept(VERDICT)
    run.accept(COUNT, "count")

    graded = run.shot(test, "grade")
    kitx.expect(test.pixel(graded, *at(FRAME_MARGIN)), GREEN, "where the options were")
    labels = [text for text, *_ in program.labels()]
    assert "Хорошо" in labels, f"no grade among the labels {labels}"

    test.click(20, menu // 2)  # "Выход"
    kitx.expect(program.wait_exit(), 0, "exit code")


def main(program_path, t1_path):
    earlier = ("Сидорова Анна7Б\r\nПроцент верных ответов\r\n 100 \r\n").encode("cp1251")
    expected = earlier + ("Петров Иван8А\r\nПроцент верных ответов\r\n 74 \r\n").encode("cp1251")
    with tempfile.TemporaryDirectory() as folder:
        shots = os.environ.get("KIT_SCREENSHOTS") or folder
        os.makedirs(shots, exist_ok=True)
        shutil.copyfile(t1_path, os.path.join(folder, "t1.txt"))
        with open(os.path.join(folder, "t2.txt"), "wb") as log:
            log.write(earlier)
        program = kitx.Program(program_path, folder)
        try:
            check(program, folder, shots, right_options(t1_path))
        finally:
            program.close()
        with open(os.path.join(folder, "t2.txt"), "rb") as log:
            kitx.expect(log.read(), expected, "t2.txt")
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
