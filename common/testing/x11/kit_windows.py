# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the scripts that drive the kit's programs know of their windows: the
captions they find them by, the client areas' sizes, and the places they
click or read, in pixels of the window's client area at 96 dots per inch
(15 twips a pixel). The tests, the start-up bench and the installed-package
test take them from here."""

import re

TWIPS_PER_PIXEL = 15
GREEN = (0, 192, 0)  # the atlas's and the test window's background

# frog: the atlas window.
FROG = "Внутреннее строение лягушки"
FROG_SIZE = (423, 455)
FROG_PICTURE_CLIENT = (50, 10)  # Picture1 at 48, 8 inside its 2-pixel border
FROG_NAME_LINE = (40, 408, 345, 49)  # Label13: x, y, width, height


def on_frog_picture(x_twips, y_twips):
    """Window pixel of a point given in twips of Picture1's client area."""
    return (FROG_PICTURE_CLIENT[0] + x_twips // TWIPS_PER_PIXEL,
            FROG_PICTURE_CLIENT[1] + y_twips // TWIPS_PER_PIXEL)


FROG_HEART = on_frog_picture(2300, 1800)  # inside the heart's region

# organmatch: the labelling window, and its name to a screen reader.
ORGANMATCH = "ВНУТРЕННЕЕ СТРОЕНИЕ ЛЯГУШКИ"
ORGANMATCH_TOLD = "Подпиши органы лягушки. Инструкция — в меню «О ПРОГРАММЕ», меню открывает клавиша F10"
ORGANMATCH_SIZE = (582, 456)

# test: the welcome window, the sign-in boxes, the test window and its messages.
WELCOME = "Проверь свои знания по биологии"
SIGN_IN = "Регистрация"
TEST = "Тест по биологии"
WELCOME_SIZE = (509, 435)
TEST_SIZE = (509, 443)  # the client area; the menu bar lies above it
COUNT = "Количество правильных ответов"
VERDICT = " "  # an empty title, which the window system gets as a blank
# The grade of 20 right answers out of 27, as the label is named to a screen reader.
GRADE_TOLD = "Оценка: хорошо, 74 процента правильных ответов"
START_BUTTON = (372, 104)  # on the welcome window
START_BUTTON_FACE = (310, 90), (192, 192, 0)  # a pixel of «Начать тест» and its colour
NEXT_BUTTON = (464, 288)
RESULT_BUTTON = (464, 256)
FRAME_MARGIN = (12, 200)  # inside Frame1, left of the options


# The test window is named to a screen reader by the question on screen.
TEST_TOLD = re.compile(r"(Тест по биологии\. )?Вопрос \d+ из 27|Тест окончен")


def told_as(caption, name):
    """Whether a window with this caption may have this accessible name: the
    caption itself, or the name the window has in its place."""
    if name.strip() == caption.strip():
        return True
    if caption == ORGANMATCH:
        return name == ORGANMATCH_TOLD
    return caption == TEST and TEST_TOLD.fullmatch(name) is not None


# The words of the kit's shown texts that a screen reader is told with ё.
_SPOKEN_WORDS = {"Легкие": "Лёгкие", "ЛЕГКИЕ": "ЛЁГКИЕ", "Селезенка": "Селезёнка", "Желчный": "Жёлчный",
                 "удален": "удалён"}


def spoken(shown):
    """A shown text of the kit as it is told to a screen reader."""
    return re.sub(r"\w+", lambda word: _SPOKEN_WORDS.get(word.group(), word.group()), shown)


def option_centre(index):
    return 204, 144 + 72 * index

# teacher: the teacher's journal and question editor.
TEACHER = "Учителю: результаты и вопросы теста"
TEACHER_SIZE = (1000, 640)


def questions(t1_path):
    """(prompt, options, right index) of the 27 questions the test window
    asks from a question file (Windows-1251)."""
    lines = open(t1_path, "rb").read().decode("cp1251").split("\r\n")
    return [(lines[6 * q], lines[6 * q + 1:6 * q + 5], int(lines[6 * q + 5].strip())) for q in range(27)]


def right_options(t1_path):
    """The right option of each of those questions."""
    return [right for _, _, right in questions(t1_path)]
