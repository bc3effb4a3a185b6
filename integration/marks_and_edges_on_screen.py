#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The focus marks and the exercise's empty boxes as the real programs draw
them at 100, 125, 150, 200 and 300 % (QT_SCALE_FACTOR), read from
screenshots (8 bits a channel):

  * every focus mark that frames a text keeps at least one device pixel of
    the background between its outline and the text's letters, on all four
    sides: organmatch's names (Tab from box to name), the test's question
    (shown on the first key) and its options (Tab, then each arrow);
  * each of organmatch's eight empty boxes shows its edges on whatever part
    of the picture lies beneath: at every point of each edge some pixel of
    the edge contrasts with the picture beside it by at least 3 : 1 (WCAG's
    ratio for the parts of a control).

    marks_and_edges_on_screen.py ORGANMATCH TEST

Needs python3-numpy and python3-pil."""

import math
import os
import shutil
import sys

import kitx
from kit_windows import ORGANMATCH, ORGANMATCH_SIZE, TEST, WELCOME

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE_QUESTIONS = os.path.join(HERE, "..", "biotest", "sample", "t1.txt")

SCALES = (1.0, 1.25, 1.5, 2.0, 3.0)
MINIMUM_CONTRAST = 3.0
MINIMUM_CLEARANCE = 1  # device pixels

# The boxes, in client pixels at 100 %: left, top, width, height.
BOXES = [(0, 40 + 40 * row, 127 if row < 5 else 129, 33) for row in range(8)]
# The exercise's lines cross the boxes they start in: where one does, the
# edge is not judged.
LINE_COLOURS = {(192, 0, 0), (192, 64, 0), (192, 192, 255), (255, 255, 0), (128, 64, 64),
                (128, 128, 0), (192, 192, 0), (192, 0, 192)}


def pixels(path):
    import numpy
    from PIL import Image
    with Image.open(path) as image:
        return numpy.asarray(image.convert("RGB")).astype(int)


def luminance(rgb):
    def channel(c):
        c = c / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def mark_pixels(image):
    """The pixels of 2 x 2 squares dotted as the kit's focus mark is."""
    import numpy
    black = (image == 0).all(2)
    white = (image == 255).all(2)
    squares = ((black[:-1, :-1] & white[:-1, 1:] & white[1:, :-1] & black[1:, 1:])
               | (white[:-1, :-1] & black[:-1, 1:] & black[1:, :-1] & white[1:, 1:]))
    marked = numpy.zeros(black.shape, bool)
    marked[:-1, :-1] |= squares
    marked[:-1, 1:] |= squares
    marked[1:, :-1] |= squares
    marked[1:, 1:] |= squares
    return marked


def clearance(path):
    """The mark's rectangle and the background left between its outline and
    the letters it frames on each side, in device pixels; None where the
    screenshot shows no mark or the mark frames no text."""
    import numpy
    image = pixels(path)
    marked = mark_pixels(image)
    ys, xs = numpy.nonzero(marked)
    if len(xs) < 20:
        return None
    x0, y0, x1, y1 = xs.min(), ys.min(), xs.max(), ys.max()
    ring = marked[y0:y1 + 1, x0:x1 + 1]

    def thickness(lines):
        count = 0
        for line in lines:
            if line.mean() < 0.5:
                break
            count += 1
        return count

    top, bottom = thickness(ring), thickness(ring[::-1])
    left, right = thickness(ring.T), thickness(ring.T[::-1])
    inside = image[y0 + top:y1 + 1 - bottom, x0 + left:x1 + 1 - right]
    colours, counts = numpy.unique(inside.reshape(-1, 3), axis=0, return_counts=True)
    background = colours[counts.argmax()]
    letters = numpy.abs(inside - background).max(2) > 48
    iy, ix = numpy.nonzero(letters)
    if len(ix) == 0:
        return None
    height, width = letters.shape
    return (x0, y0, x1, y1), {"left": int(ix.min()), "right": int(width - 1 - ix.max()),
                              "top": int(iy.min()), "bottom": int(height - 1 - iy.max())}


def expect_clear(path, what, failures):
    measured = clearance(path)
    if measured is None:
        failures.append(f"{what}: no focus mark around a text")
        return
    rect, gaps = measured
    narrow = {side: gap for side, gap in gaps.items() if gap < MINIMUM_CLEARANCE}
    if narrow:
        failures.append(f"{what}: the mark at {rect} touches its text: {gaps}")


def edge_failures(image, scale, menu):
    """Where an empty box's edge does not stand out from the picture."""
    failures = []
    band = max(2, math.ceil(2 * scale))
    reach = math.ceil(3 * scale) + 2

    def at(x, y):
        return tuple(image[y, x])

    for number, (bx, by, bw, bh) in enumerate(BOXES, start=1):
        left, top = round(bx * scale), round(by * scale) + menu
        right, bottom = round((bx + bw) * scale) - 1, round((by + bh) * scale) + menu - 1
        # Each edge: the points along it, and for each point the pixels
        # across the edge from outside in (None outside the window).
        edges = {
            "top": [[(x, y) for y in range(top - 2, top + band + 2)] for x in range(left + reach, right - reach)],
            "bottom": [[(x, y) for y in range(bottom + 2, bottom - band - 2, -1)]
                       for x in range(left + reach, right - reach)],
            "left": [[(x, y) if x >= 0 else None for x in range(left - 2, left + band + 2)]
                     for y in range(top + reach, bottom - reach)],
            "right": [[(x, y) for x in range(right + 2, right - band - 2, -1)]
                      for y in range(top + reach, bottom - reach)],
        }
        for side, across in edges.items():
            crossed = set()
            for i, points in enumerate(across):
                if any(p and at(*p) in LINE_COLOURS for p in points):
                    crossed.update(range(i - reach, i + reach + 1))
            worst = None
            for i, points in enumerate(across):
                if i in crossed:
                    continue
                outside, inside = points[0], points[-1]
                edge = [at(*p) for p in points[1:-1] if p]
                beside = [at(*p) for p in (outside, inside) if p]
                best = max(contrast(e, b) for e in edge for b in beside)
                if worst is None or best < worst[0]:
                    worst = (best, points[len(points) // 2])
            if worst and worst[0] < MINIMUM_CONTRAST:
                failures.append(f"{scale * 100:.0f} %: box {number}, {side} edge at {worst[1]}: "
                                f"contrast {worst[0]:.2f} with the picture")
    return failures


def organmatch(path, scale, cwd, shots, failures):
    with kitx.Program(path, cwd) as program:
        window = program.window(ORGANMATCH)
        kitx.give_keyboard_to(window)
        menu = window.geometry()[3] - round(ORGANMATCH_SIZE[1] * scale)
        kitx.expect_focus_mark(window, "organmatch at the start", shown=False)
        start = window.screenshot(os.path.join(shots, f"organmatch-{scale}.png"))
        failures += edge_failures(pixels(start), scale, menu)
        # From «ПРОВЕРКА», Tab goes box 1, name 1, box 2, name 2, ...
        for row in range(1, 9):
            for stop in ("box", "name"):
                kitx.key("Tab")
                if stop == "box":
                    continue
                shot = os.path.join(shots, f"organmatch-{scale}-name{row}.png")
                top = BOXES[row - 1][1] * scale + menu

                def on_the_name():
                    measured = clearance(window.screenshot(shot))
                    return measured is not None and top - 1 <= measured[0][1] <= top + 3 * scale

                kitx.wait_until(on_the_name, f"the mark on name {row}")
                expect_clear(shot, f"{scale * 100:.0f} %: name {row}", failures)


def biology_test(path, scale, cwd, shots, failures):
    shutil.copy(SAMPLE_QUESTIONS, cwd)
    with kitx.Program(path, cwd) as program:
        for prompt, entry in (("Введите Вашу фамилию и имя", "Петров Иван"), ("Введите класс", "8А")):
            program.window("Регистрация", active=True)
            kitx.wait_until(lambda: prompt in (text for text, *_ in program.labels()), f"the box «{prompt}»")
            program.type_into_field(entry)
            kitx.key("Return")
            kitx.wait_until(lambda: prompt not in (text for text, *_ in program.labels()),
                            f"the box «{prompt}» closing")
        kitx.give_keyboard_to(program.window(WELCOME))
        kitx.key("Return")
        window = program.window(TEST)
        kitx.give_keyboard_to(window)
        # The first key shows the mark on the question; Tab then enters the
        # options at the first, and each Down goes on to the next.
        for step, key in enumerate(("Shift_L", "Tab", "Down", "Down", "Down")):
            kitx.key(key)
            what = "the question" if step == 0 else f"option {step}"
            shot = os.path.join(shots, f"test-{scale}-{step}.png")
            previous = None

            def settled():
                nonlocal previous
                now = clearance(window.screenshot(shot))
                done = now is not None and now == previous
                previous = now
                return done

            kitx.wait_until(settled, f"the mark on {what}")
            expect_clear(shot, f"{scale * 100:.0f} %: {what}", failures)


def main(organmatch_path, test_path):
    kitx.require_display()
    failures = []
    with kitx.temporary_folder("marks-") as folder:
        shots = kitx.screenshots_folder(folder)
        for scale in SCALES:
            os.environ["QT_SCALE_FACTOR"] = repr(scale)
            for run, path in ((organmatch, organmatch_path), (biology_test, test_path)):
                cwd = os.path.join(folder, f"{run.__name__}-{scale}")
                os.makedirs(cwd)
                run(path, scale, cwd, shots, failures)
    if failures:
        print("\n".join(failures))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
