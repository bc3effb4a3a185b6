"""The real organmatch on an X display: a pupil drags three names onto boxes,
presses «ПРОВЕРКА», reads the key and the result line, opens the instruction
and credits windows from the menu and leaves with «ВЫХОД», which closes them
all and ends the program.

Usage: organmatch_on_screen.py PATH_TO_ORGANMATCH
Screenshots go to $KIT_SCREENSHOTS when it names a folder.
"""

import os
import sys
import tempfile

import kitx

CAPTION = "ВНУТРЕННЕЕ СТРОЕНИЕ ЛЯГУШКИ"
CLIENT_WIDTH, CLIENT_HEIGHT = 582, 456

# Client-area pixels (15 twips each) of the controls the pupil uses.
BOX_LEFT = 0
NAME_LEFT = 448
ROW_TOP = [40, 80, 120, 160, 200, 240, 280, 320]
ROW_HEIGHT = 33
RESULT_LINE = (96, 424)
CHECK_BUTTON_CENTRE = (448 + 64, 360 + 44)

KEY = ["СЕРДЦЕ", "ПЕЧЕНЬ", "ЛЕГКИЕ", "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА",
       "ЖЕЛУДОК", "ТОНКИЙ И ТОЛСТЫЙ КИШЕЧНИК", "МОЧЕВОЙ ПУЗЫРЬ", "ПОЧКИ"]


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def menu_item_centre(program, caption):
    """Screen centre of a menu bar command, from the accessibility tree."""
    import pyatspi
    items = [node for node in program.nodes(pyatspi.ROLE_MENU_ITEM) if node.name == caption]
    check(bool(items), f"no menu command «{caption}»")
    x, y, width, height = kitx.extents(items[0])
    return x + width // 2, y + height // 2


def choose(window, program, caption):
    sx, sy = menu_item_centre(program, caption)
    left, top, _, _ = window.geometry()
    window.click(sx - left, sy - top)


class Form1:
    def __init__(self, program):
        self.program = program
        self.window = program.window(CAPTION)
        left, top, width, height = self.window.geometry()
        check(width == CLIENT_WIDTH, f"Form1 is {width} pixels wide")
        self.menu_height = height - CLIENT_HEIGHT
        check(self.menu_height > 0, "Form1 has no menu bar above its client area")

    def point(self, x, y):
        """A client-area point as a point of the window's inside."""
        return x, self.menu_height + y

    def row_centre(self, left, row):
        return self.point(left + 63, ROW_TOP[row - 1] + ROW_HEIGHT // 2)

    def drag_name_onto_box(self, name_row, box_row):
        self.window.drag(*self.row_centre(NAME_LEFT, name_row), *self.row_centre(BOX_LEFT, box_row))

    def label_at(self, x, y):
        """Text of the visible label whose top-left corner is at a client point."""
        left, top, _, _ = self.window.geometry()
        sx, sy = left + x, top + self.menu_height + y
        texts = [text for text, lx, ly, _, _ in self.program.labels() if (lx, ly) == (sx, sy)]
        return texts[0] if texts else None

    def boxes(self):
        return [self.label_at(BOX_LEFT, top) for top in ROW_TOP]

    def names(self):
        return [self.label_at(NAME_LEFT, top) for top in ROW_TOP]

    def pixel(self, shot, x, y):
        return self.window.pixel(shot, *self.point(x, y))


def main():
    path = sys.argv[1]
    shots = os.environ.get("KIT_SCREENSHOTS") or tempfile.mkdtemp(prefix="organmatch-shots-")
    os.makedirs(shots, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="organmatch-")
    program = kitx.Program(path, folder)
    try:
        form1 = Form1(program)
        start = form1.window.screenshot(os.path.join(shots, "form1_start.png"))
        check(form1.pixel(start, 500, 20) == (255, 192, 192), "the window background is not pink")
        check(form1.pixel(start, 232, 144) == (192, 0, 0), "Line1 does not reach the heart in red")
        check(form1.label_at(*RESULT_LINE) is None, "the result line shows before a check")
        check(form1.names()[4] == "СЕРДЦЕ", f"name column at start: {form1.names()}")

        form1.drag_name_onto_box(5, 1)  # «СЕРДЦЕ», right
        form1.drag_name_onto_box(3, 2)  # «ПЕЧЕНЬ», right
        form1.drag_name_onto_box(2, 8)  # «ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА», wrong
        boxes = form1.boxes()
        check(boxes == ["СЕРДЦЕ", "ПЕЧЕНЬ", "", "", "", "", "", "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА"],
              f"boxes after the drags: {boxes}")
        names = form1.names()
        check(names[1] == "" and names[2] == "" and names[4] == "",
              f"the dragged names are not emptied: {names}")
        form1.window.screenshot(os.path.join(shots, "form1_dropped.png"))

        form1.window.click(*form1.point(*CHECK_BUTTON_CENTRE))
        result = form1.label_at(*RESULT_LINE)
        check(result == "ВЫ ДОПУСТИЛИ  6 ОШИБОК", f"result line: {result!r}")
        check(form1.names() == KEY, f"name column after the check: {form1.names()}")
        form1.window.screenshot(os.path.join(shots, "form1_checked.png"))

        choose(form1.window, program, "О ПРОГРАММЕ")
        instruction = program.window("Инструкция")
        instruction.screenshot(os.path.join(shots, "form2.png"))
        # No window manager places the new window: move it off Form1's menu.
        kitx.run("xdotool", "windowmove", "--sync", instruction.id, "640", "0")
        choose(form1.window, program, "ОБ АВТОРЕ")
        credits = program.window("Об авторе")
        credits.screenshot(os.path.join(shots, "form3.png"))
        kitx.run("xdotool", "windowmove", "--sync", credits.id, "640", "300")

        choose(form1.window, program, "ВЫХОД")
        code = program.wait_exit()
        check(code == 0, f"organmatch ended with {code}")
        print("screenshots in " + shots)
    finally:
        program.close()


if __name__ == "__main__":
    main()
