#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's window on a screen of 1024 x 768 and again at 200 % (Qt
scaling a window of twice the pixels), on a lesson's journal of four classes
with retakes, a damaged line and the detail journal: the journal's and the
summary's tables start level and every column of both shows whole, read back
through the accessibility tree; the «По вопросам» view names the hardest
question with its text. The screenshots are the guide's pictures of the
teacher's program:

    KIT_SCREENSHOTS=/tmp/shots ctest --test-dir build -R '^teacher\\.guide_screenshots$'
    cp /tmp/shots/teacher_{results,by_question,questions}.png doc/

(the 200 % shots, teacher_*_200.png, are for a person to look at).

usage: guide_screenshots.py <teacher> <t1.txt>"""

import datetime
import hashlib
import os
import shutil
import sys

import kit_windows
import kitx
from journal_on_screen import Teacher, record
from questions_on_screen import node_named

CLASSES = ("7А", "7Б", "8А", "10А")
PUPILS = ("Иванов Пётр", "Петрова Анна", "Римский-Корсаков Николай", "Кузнецова Мария", "Орлов Сергей",
          "Смирнова Дарья", "Волков Кирилл")
QUESTIONS = 27
DETAIL_HEADER = ("Окончание теста;Компьютер;Учётная запись;Ученик и класс;Процент верных ответов;"
                 "Отпечаток вопросов;" + ";".join(f"Вопрос {n}" for n in range(1, QUESTIONS + 1)))
LETTERS = "абвг"
# The questions most of the class gets wrong, and the option they choose.
HARD = {4: 2, 17: 1, 22: 3}


def fingerprint(t1_path):
    """The questions' fingerprint as the test writes it: the first 16 hex
    digits of the SHA-256 of the file's lines, each with CR LF."""
    with open(t1_path, "rb") as questions:
        lines = questions.read().split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return hashlib.sha256(b"".join(line + b"\r\n" for line in lines)).hexdigest()[:16]


def answers(pupil, rights):
    """27 answers: the hard questions mostly wrong, and a number of others
    that differs from pupil to pupil; the cells and how many are right."""
    others = [n for n in range(1, QUESTIONS + 1) if n not in HARD]
    misses = (pupil * 5) % 19
    wrong = {others[(pupil * 3 + k * 2) % len(others)] for k in range(misses)}
    wrong |= {n for n in HARD if (pupil + n) % 5 != 0}
    cells = []
    for number, right in enumerate(rights, start=1):
        chosen = HARD.get(number, (right + 1) % 4) if number in wrong else right
        cells.append(LETTERS[chosen] + ("+" if chosen == right else ""))
    return cells, sum(cell.endswith("+") for cell in cells)


def write_classroom(classroom, t1_path):
    """t1.txt, t2.txt of 32 records (four retakes, a damaged line) and the
    detail lines of this lesson's last 14."""
    shutil.copyfile(t1_path, os.path.join(classroom, "t1.txt"))
    rights = kit_windows.right_options(t1_path)
    prints = fingerprint(t1_path)
    now = datetime.datetime.now().astimezone()
    offset = now.strftime("%z")
    offset = offset[:3] + ":" + offset[3:]
    log = b""
    details = [DETAIL_HEADER]
    runs = [(c, n) for c in CLASSES for n in PUPILS] + [(c, PUPILS[1]) for c in CLASSES]
    for pupil, (schoolClass, name) in enumerate(runs):
        cells, right = answers(pupil, rights)
        percentage = round(right * 100 / QUESTIONS)
        log += record(f"{name} {schoolClass}", percentage)
        if pupil == 9:
            log += b"\x00\x01zz\r\n"
        if pupil >= len(runs) - 14:
            finished = (now - datetime.timedelta(minutes=2 * (len(runs) - pupil))).replace(microsecond=0)
            details.append(";".join([finished.strftime("%Y-%m-%dT%H:%M:%S") + offset, f"PC-{pupil % 12 + 1:02}",
                                     "ученик", f"{name} {schoolClass}", str(percentage), prints, *cells]))
    with open(os.path.join(classroom, "t2.txt"), "wb") as out:
        out.write(log)
    with open(os.path.join(classroom, "t2-details.csv"), "wb") as out:
        out.write(("\r\n".join(details) + "\r\n").encode("utf-8"))


def table_node(teacher, name):
    import pyatspi
    return kitx.wait_until(lambda: next((n for n in teacher.nodes(pyatspi.ROLE_TABLE) if n.name == name), None),
                           f"the table «{name}»")


def expect_level_and_whole(teacher):
    """The two tables' tops level; each heading inside its table."""
    import pyatspi
    journal = table_node(teacher, "Результаты учеников")
    summary = table_node(teacher, "Итоги по классам")
    kitx.expect(kitx.extents(journal)[1], kitx.extents(summary)[1], "the tables' tops")
    for table in (journal, summary):
        left, _, width, _ = kitx.extents(table)
        headers = kitx.descendants(table, pyatspi.ROLE_COLUMN_HEADER, pyatspi.ROLE_TABLE_COLUMN_HEADER)
        assert headers, f"no headings in «{table.name}»"
        for header in headers:
            x, _, w, _ = kitx.extents(header)
            assert left <= x and x + w <= left + width, \
                f"«{header.name}» of «{table.name}» at {x}..{x + w}, outside {left}..{left + width}"


def click_tab(teacher, name, scale):
    """Clicks a tab. Qt gives the accessibility tree its places in pixels
    before its scaling, the pointer goes by the screen's."""
    import pyatspi
    tab = kitx.wait_until(lambda: node_named(teacher, [pyatspi.ROLE_PAGE_TAB], name), f"the tab «{name}»")
    x, y, width, height = kitx.extents(tab)
    kitx.click_screen((x + width // 2) * scale, (y + height // 2) * scale)


class ScaledTeacher(Teacher):
    """The teacher's program as Teacher starts it, with Qt scaling it."""

    def __init__(self, path, folder, home, scale):
        def launch(argv, cwd, messages):
            return kitx.launch_here(argv, cwd, messages, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                                    QT_SCALE_FACTOR=str(scale))

        kitx.Program.__init__(self, [path, folder], home, launcher=launch)


def show(teacher_path, classroom, home, shots, scale):
    suffix = "" if scale == 1 else "_200"
    with ScaledTeacher(teacher_path, classroom, home, scale) as teacher:
        window = teacher.window(kit_windows.TEACHER)
        window.move(0, 0)
        kitx.run("xdotool", "windowsize", "--sync", window.id, str(1024 * scale), str(768 * scale))
        expect_level_and_whole(teacher)
        kitx.wait_until(lambda: len(teacher.rows("Итоги по классам")) == 5, "the summary of four classes")
        window.screenshot(os.path.join(shots, f"teacher_results{suffix}.png"))

        import pyatspi
        click_tab(teacher, "По вопросам", scale)
        hardest = kitx.wait_until(lambda: (teacher.rows("По вопросам") or [None])[0], "the hardest question")
        kitx.expect(hardest[0] in {str(n) for n in HARD}, True, f"the hardest question {hardest}")
        assert hardest[3], f"the hardest question has no text: {hardest}"
        window.screenshot(os.path.join(shots, f"teacher_by_question{suffix}.png"))

        click_tab(teacher, "Вопросы", scale)
        kitx.wait_until(lambda: any(label[0].startswith("Тест примет") for label in teacher.labels()),
                        "the question editor's verdict")
        window.screenshot(os.path.join(shots, f"teacher_questions{suffix}.png"))


def main(teacher_path, t1_path):
    with kitx.temporary_folder("teacher-") as folder:
        shots = kitx.screenshots_folder(folder)
        classroom = os.path.join(folder, "klass")
        home = os.path.join(folder, "home")
        os.makedirs(classroom)
        os.makedirs(home)
        write_classroom(classroom, t1_path)
        for scale in (1, 2):
            show(teacher_path, classroom, home, shots, scale)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*(os.path.abspath(a) for a in sys.argv[1:3])))
