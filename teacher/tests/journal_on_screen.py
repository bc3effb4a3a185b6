#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's journal open on an X display while pupils finish the real
test: two runs of the real program `test` in the journal's folder append two
records, and the journal's table shows them as two new rows, marked as this
lesson's, next to the known records and the damaged lines of the log. The
journal must never keep the log open while the tests append: the log's
bytes afterwards are exactly the earlier ones and the two records.

usage: journal_on_screen.py <teacher> <test> <t1.txt> <biotest tests folder>
Screenshots go to a temporary folder, or to $KIT_SCREENSHOTS when set."""

import os
import shutil
import sys
import threading

import kit_windows
import kitx

PERCENT = "Процент верных ответов"


def chart_roles():
    """The roles under which a plain drawn widget may reach the screen reader."""
    import pyatspi
    return (pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_CHART,
            pyatspi.ROLE_IMAGE, pyatspi.ROLE_CANVAS)


def record(name, percentage):
    return f"{name}\r\n{PERCENT}\r\n {percentage} \r\n".encode("cp1251")


# Two records, a half record and a line of bytes that are not text, one more record.
EARLIER = (record("Сидорова Анна7Б", 100) + record("Кузнецов Илья 7Б", 52)
           + "Смирнов Олег7Б\r\n".encode("cp1251") + b"\x00\x01\r\n" + record("Орлов Сергей10А", 48))


class Teacher(kitx.Program):
    """The journal, opened on a folder named on its command line, with a home
    folder of its own so that no remembered choice comes into play."""

    def __init__(self, path, folder, home):
        def launch(argv, cwd, messages):
            return kitx.launch_here(argv, cwd, messages, HOME=home,
                                    XDG_CONFIG_HOME=os.path.join(home, ".config"))

        super().__init__([path, folder], home, launcher=launch)

    def table(self, name):
        import pyatspi
        tables = [node for node in self.nodes(pyatspi.ROLE_TABLE) if node.name == name]
        assert tables, f"no table «{name}»"
        return tables[0]

    def rows(self, name):
        """The cells of a table as the screen reader reads them, row by row."""
        table = self.table(name).queryTable()
        return [[table.getAccessibleAt(r, c).name for c in range(table.nColumns)]
                for r in range(table.nRows)]


class OpenFileWatch:
    """Looks, every few milliseconds, whether a process has a file open, and
    counts the looks that found it open twice in a row: a read of the log
    takes far less than the time between two looks."""

    def __init__(self, pid, path):
        self.fd_folder = f"/proc/{pid}/fd"
        self.path = os.path.realpath(path)
        self.held_twice = 0
        self.looks = 0
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self.watch)
        self.thread.start()

    def is_open(self):
        try:
            return any(os.path.realpath(os.path.join(self.fd_folder, fd)) == self.path
                       for fd in os.listdir(self.fd_folder))
        except FileNotFoundError:
            return False

    def watch(self):
        before = False
        while not self.stop.wait(0.02):
            now = self.is_open()
            self.looks += 1
            if now and before:
                self.held_twice += 1
            before = now

    def end(self):
        self.stop.set()
        self.thread.join()


def main(teacher_path, test_path, t1_path, biotest_tests):
    sys.path.insert(0, biotest_tests)
    import test_on_screen

    with kitx.temporary_folder("teacher-") as folder:
        shots = kitx.screenshots_folder(folder)
        classroom = os.path.join(folder, "класс")
        home = os.path.join(folder, "home")
        os.makedirs(classroom)
        os.makedirs(home)
        shutil.copyfile(t1_path, os.path.join(classroom, "t1.txt"))
        log = os.path.join(classroom, "t2.txt")
        with open(log, "wb") as out:
            out.write(EARLIER)

        with Teacher(teacher_path, classroom, home) as teacher:
            window = teacher.window(kit_windows.TEACHER)
            window.screenshot(os.path.join(shots, "journal.png"))
            table = "Результаты учеников"
            kitx.expect(teacher.rows(table), [
                ["1", "Сидорова Анна", "7Б", "100", "Отлично", "5", "1", ""],
                ["2", "Кузнецов Илья", "7Б", "52", "Удовлетворительно", "3", "1", ""],
                ["3", "Орлов Сергей", "10А", "48", "Неудовлетворительно", "2", "1", ""],
            ], "the journal at the start")
            import pyatspi
            damage = [node.name for node in teacher.nodes(pyatspi.ROLE_LIST_ITEM)
                      if node.name.startswith("Строки 7–8")]
            assert damage, "the damaged lines 7 and 8 are not shown"

            watch = OpenFileWatch(teacher.process.pid, log)
            try:
                for run in range(2):
                    with kitx.Program(test_path, classroom) as pupil:
                        test_on_screen.check(pupil, classroom, shots,
                                             kit_windows.right_options(t1_path))
                    kitx.expect_soon(lambda: len(teacher.rows(table)), 4 + run,
                                     f"rows after run {run + 1}", timeout=3)
            finally:
                watch.end()
            # The keeper writes a record's detail line just after the record, so a
            # look at the two files between them pairs the new record with the
            # line before (the same pupil with the same percentage) until the
            # journal's next check, a second later: the rows settle then.
            kitx.expect_soon(lambda: teacher.rows(table)[3:], [
                ["4", "Петров Иван", "8А", "74", "Хорошо", "4", "2", "за этот урок"],
                ["5", "Петров Иван", "8А", "74", "Хорошо", "4", "2", "за этот урок"],
            ], "the two new rows", timeout=5)
            # The two runs are one pupil's two attempts: the summary counts him once.
            kitx.expect(teacher.rows("Итоги по классам"), [
                ["7Б", "2", "76,0", "1", "0", "1", "0"],
                ["8А", "1", "74,0", "0", "1", "0", "0"],
                ["10А", "1", "48,0", "0", "0", "0", "1"],
                ["все", "4", "68,5", "1", "1", "1", "1"],
            ], "the summaries after the two runs")
            charts = [node for node in teacher.nodes(*chart_roles()) if node.name == "Оценки: все классы"]
            assert charts, "no chart «Оценки: все классы»"
            kitx.expect(charts[0].description,
                        "Отлично: 1, Хорошо: 1, Удовлетворительно: 1, Неудовлетворительно: 1",
                        "the chart as a screen reader reads it")
            window.screenshot(os.path.join(shots, "journal_after.png"))
            assert watch.looks > 50, f"only {watch.looks} looks at the teacher's open files"
            kitx.expect(watch.held_twice, 0, "looks that found t2.txt held open by the journal twice in a row")

        with open(log, "rb") as appended:
            kitx.expect(appended.read(), EARLIER + record("Петров Иван8А", 74) * 2, "t2.txt")
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*(os.path.abspath(a) for a in sys.argv[1:5])))
