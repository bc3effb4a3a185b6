#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's journal worked by keyboard with Orca during a lesson, proven
by what Orca says: the status line reached by Tab and read; the class box's
value said with the rows it shows; the empty search line said as Tab
reaches it; the journal's current row said on entering it; Ctrl and a
column's number saying what the table is sorted by; a pupil finishing heard
by name and result; the CSV written and the journal back after its dialog;
the test folder gone saying why nothing can be read.

usage: teacher_heard.py <teacher>"""

import os
import re
import sys

import kit_windows
import kitx
import screen_reader
from journal_on_screen import Teacher, record
from screen_reader import said

TABS = 30
CLASSES = ("7А", "7Б", "8А")
PUPILS = ("Иванов Пётр", "Петрова Анна", "Сидоров Илья", "Кузнецова Мария")


def notification(text):
    return f"{said('notification')} {text}"


def tab_until(orca, wanted, what):
    """Presses Tab until Orca says `wanted` (a pattern), at most TABS times."""
    for _ in range(TABS):
        kitx.key("Tab")
        try:
            return orca.expect_heard([wanted], what, timeout=2)
        except AssertionError:
            continue
    raise AssertionError(f"{what}: not reached by Tab; Orca said {orca.phrases()[-30:]}")


def classroom_log():
    """Three classes of four, a retake in 7А."""
    log = b""
    for number, (schoolClass, name) in enumerate((c, n) for c in CLASSES for n in PUPILS):
        log += record(f"{name} {schoolClass}", 40 + number * 5)
    return log + record(f"{PUPILS[0]} {CLASSES[0]}", 95)


def work_the_journal(teacher, orca, classroom, home):
    window = teacher.window(kit_windows.TEACHER)
    kitx.give_keyboard_to(window)

    tab_until(orca, re.compile(r".*Записей в журнале: 13, за этот урок: 0\..*"), "the status line")

    kitx.key("Tab")
    orca.expect_heard([re.compile("Класс: все классы .*")], "the class box")
    kitx.key("Down")
    orca.expect_heard([notification("Показаны: класс 7А — записей: 5.")], "the class chosen")
    kitx.key("Tab")
    orca.expect_heard([f"Поиск по имени: {said('text')}."], "the empty search line")

    entered = tab_until(orca, re.compile(notification(r"Результаты учеников, №: \d+, Ученик: .*; строка 1 из 5\.")),
                        "the journal entered")
    kitx.expect(any("Класс: 7А" in phrase for phrase in entered), True, "the row's class said")

    kitx.key("ctrl+4")
    orca.expect_heard([notification("Сортировка: Процент, по возрастанию.")], "Ctrl+4")
    kitx.key("ctrl+4")
    orca.expect_heard([notification("Сортировка: Процент, по убыванию.")], "Ctrl+4 again")

    with open(os.path.join(classroom, "t2.txt"), "ab") as log:
        log.write(record("Новиков Денис 7А", 96))
    orca.expect_heard([notification("Новый результат. Новиков Денис 7А: 96 %, Отлично.")], "a pupil finishing")

    csv = os.path.join(home, "lesson.csv")
    kitx.key("alt+c")
    orca.expect_heard([re.compile(f".*Сохранить таблицу.*{said('dialog')}.*")], "the CSV's dialog")
    kitx.key("ctrl+a")
    kitx.type_text(csv)
    kitx.key("Return")
    # «Таблица сохранена…» is told as the dialog closes, but Orca, taking in
    # the window's return, misses it in about one run of five: not yet asked.
    kitx.wait_until(lambda: os.path.exists(csv), "the CSV on the disc")
    orca.expect_heard(["Учителю: результаты и вопросы теста.", "Результаты учеников."],
                      "the window and its journal back after the CSV's dialog")

    os.rename(classroom, classroom + "-gone")
    orca.expect_heard([notification(f"Папка теста «{classroom}» недоступна: такой папки нет "
                                    "(или не подключена сетевая папка). Выберите другую папку.")],
                      "the folder gone")


def main(teacher_path):
    with kitx.temporary_folder("teacher-") as folder, screen_reader.started() as orca:
        classroom = os.path.join(folder, "klass")
        home = os.path.join(folder, "home")
        os.makedirs(classroom)
        os.makedirs(home)
        with open(os.path.join(classroom, "t2.txt"), "wb") as log:
            log.write(classroom_log())
        with Teacher(teacher_path, classroom, home) as teacher:
            try:
                work_the_journal(teacher, orca, classroom, home)
            finally:
                print("Orca said:\n" + "\n".join(orca.phrases()))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1])))
