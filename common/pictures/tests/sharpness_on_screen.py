#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""How sharp the real programs draw their pictures at each display scale.

Each program is started at 100, 125, 150, 200 and 300 % (QT_SCALE_FACTOR),
its window is screenshot, and the picture as shown is compared with a render
of the picture's own SVG made directly at the device pixels it covers: the
structural similarity (SSIM, of the luminance, in Gaussian windows of
11 x 11 pixels) of the
two, 1 for a perfect match. Only the parts of a picture that no control
covers are compared (the exercise's lines, boxes and names, the welcome
window's text and button stand over parts of theirs).

    sharpness_on_screen.py FROG ORGANMATCH TEST [--report]

Fails when a picture drawn with more device pixels than its bitmap has falls
below MINIMUM_SSIM, as a bitmap enlarged pixel by pixel does; --report only
prints the table (run it with an older build's programs to compare). Needs
rsvg-convert (librsvg2-bin), python3-numpy and python3-pil.
"""

import io
import math
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

import kit_windows
import kitx

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")
SAMPLE_QUESTIONS = os.path.join(HERE, "..", "..", "..", "biotest", "sample", "t1.txt")

SCALES = (1.0, 1.25, 1.5, 2.0, 3.0)
MINIMUM_SSIM = 0.96

# The anatomy bitmap covers its metafile's window but for the last unit.
ANATOMY_PLACEMENT = (1565 / 1566, 2032 / 2033)


class Shown:
    """Where a program shows a picture: its window's caption, the picture's
    SVG and bitmap size, the rectangle it is stretched over and the parts of
    it no control covers, in pixels at 100 % of the client area."""

    def __init__(self, program, caption, svg, bitmap, target, free, placement=(1.0, 1.0), menu=False):
        self.program = program
        self.caption = caption
        self.svg = svg
        self.bitmap = bitmap
        self.target = target
        self.free = free
        self.placement = placement
        self.menu = menu


SHOWN = [
    # Picture1's client area, 4875 x 5910 twips inside its border.
    Shown("frog", kit_windows.FROG, "frog_anatomy_picture.svg", (308, 400),
          (50, 10, 325, 394), [(50, 10, 325, 394)], ANATOMY_PLACEMENT),
    # Image1, 7200 x 6855 twips from the corner; the title above the first
    # box, and the legs below the lowest line, left of the name column.
    Shown("organmatch", kit_windows.ORGANMATCH, "frog_anatomy_picture.svg", (308, 400),
          (0, 0, 480, 457), [(0, 0, 300, 38), (0, 372, 448, 84)], ANATOMY_PLACEMENT, menu=True),
    # The welcome window's Image1, 7575 x 6135 twips at 720 from the top;
    # below «Начать тест».
    Shown("test", kit_windows.WELCOME, "frog_photo.svg", (250, 184),
          (0, 48, 505, 409), [(0, 130, 505, 305)]),
]

# The client areas, for the exercise's menu bar above its own.
CLIENT_HEIGHT = {"frog": kit_windows.FROG_SIZE[1], "organmatch": kit_windows.ORGANMATCH_SIZE[1],
                 "test": kit_windows.WELCOME_SIZE[1]}


def grey(image):
    import numpy
    rgb = numpy.asarray(image.convert("RGB"), dtype=numpy.float64)
    return rgb[..., 0] * 0.299 + rgb[..., 1] * 0.587 + rgb[..., 2] * 0.114


def window_means(values):
    """The Gaussian-weighted mean (11 x 11 window, sigma 1.5) around every
    pixel of a 2-D array that has the whole window inside it."""
    import numpy
    offsets = numpy.arange(-5, 6)
    weights = numpy.exp(-offsets ** 2 / (2 * 1.5 ** 2))
    weights /= weights.sum()
    across = numpy.apply_along_axis(lambda row: numpy.convolve(row, weights, "valid"), 1, values)
    return numpy.apply_along_axis(lambda column: numpy.convolve(column, weights, "valid"), 0, across)


def ssim(a, b):
    """Mean structural similarity of two equal grey arrays, and over how many windows."""
    c1, c2 = (0.01 * 255) ** 2, (0.03 * 255) ** 2
    ma, mb = window_means(a), window_means(b)
    va = window_means(a * a) - ma * ma
    vb = window_means(b * b) - mb * mb
    cov = window_means(a * b) - ma * mb
    index = ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2))
    return float(index.mean()), index.size


def reference(svg_path, viewbox, width, height):
    """The SVG's drawing, stretched on each axis as the programs stretch it,
    rendered over width x height pixels showing viewbox (user units)."""
    from PIL import Image
    ET.register_namespace("", "http://www.w3.org/2000/svg")
    ET.register_namespace("xlink", "http://www.w3.org/1999/xlink")
    tree = ET.parse(svg_path)
    root = tree.getroot()
    root.set("viewBox", "%r %r %r %r" % viewbox)
    root.set("width", str(width))
    root.set("height", str(height))
    root.set("preserveAspectRatio", "none")
    png = subprocess.run(["rsvg-convert", "--format=png", "--width=%d" % width, "--height=%d" % height],
                         input=ET.tostring(root), capture_output=True, check=True).stdout
    image = Image.open(io.BytesIO(png)).convert("RGBA")
    white = Image.new("RGBA", image.size, (255, 255, 255, 255))
    white.alpha_composite(image)
    return white.convert("RGB")


def measure(shown, scale, shot, client_top):
    """SSIM of the free parts of the picture in screenshot shot, weighted by size."""
    from PIL import Image
    screen = Image.open(shot)
    tx, ty, tw, th = shown.target
    # The picture's span on the device.
    left, top = tx * scale, ty * scale + client_top
    width, height = tw * shown.placement[0] * scale, th * shown.placement[1] * scale
    client_bottom = client_top + CLIENT_HEIGHT[shown.program] * scale
    units_w, units_h = shown.bitmap
    scores = []
    for fx, fy, fw, fh in shown.free:
        x0 = math.ceil(max(left, fx * scale))
        y0 = math.ceil(max(top, fy * scale + client_top))
        x1 = math.floor(min(left + width, (fx + fw) * scale))
        y1 = math.floor(min(top + height, (fy + fh) * scale + client_top, client_bottom))
        viewbox = ((x0 - left) * units_w / width, (y0 - top) * units_h / height,
                   (x1 - x0) * units_w / width, (y1 - y0) * units_h / height)
        drawn = grey(screen.crop((x0, y0, x1, y1)))
        wanted = grey(reference(os.path.join(ART, shown.svg), viewbox, x1 - x0, y1 - y0))
        scores.append(ssim(drawn, wanted))
    count = sum(n for _, n in scores)
    return sum(s * n for s, n in scores) / count


def enlarged(shown, scale):
    """Whether the device shows the picture with more pixels than its bitmap
    has (beyond the atlas's own stretch of a twentieth at 100 %)."""
    return (shown.target[2] * scale > shown.bitmap[0] * 1.1
            or shown.target[3] * scale > shown.bitmap[1] * 1.1)


def sign_in(program):
    """The test's two sign-in boxes stand over its welcome window: answered."""
    for prompt, entry in (("Введите Вашу фамилию и имя", "Ivanov"), ("Введите класс", "7")):
        program.window("Регистрация", active=True)
        kitx.wait_until(lambda: prompt in (text for text, *_ in program.labels()), f"the box «{prompt}»")
        program.type_into_field(entry)
        kitx.key("Return")
        kitx.wait_until(lambda: prompt not in (text for text, *_ in program.labels()),
                        f"the box «{prompt}» closing")


def screenshot(path, shown, scale, folder):
    os.environ["QT_SCALE_FACTOR"] = repr(scale)
    cwd = os.path.join(folder, f"{shown.program}-{scale}")
    os.makedirs(cwd, exist_ok=True)
    if shown.program == "test":
        shutil.copy(SAMPLE_QUESTIONS, cwd)
    with kitx.Program(path, cwd) as program:
        if shown.program == "test":
            sign_in(program)
        window = program.window(shown.caption)
        # The window is drawn once it answers; one more look after a moment
        # catches a repaint that had not yet reached the screen.
        shot = os.path.join(folder, f"{shown.program}-{scale}.png")
        previous = None
        for _ in range(50):
            window.screenshot(shot)
            with open(shot, "rb") as f:
                current = f.read()
            if current == previous:
                break
            previous = current
        height = window.geometry()[3]
    return shot, height - round(CLIENT_HEIGHT[shown.program] * scale) if shown.menu else 0


def measured(shown, scale, shot, client_top):
    """measure(), where a menu bar above the client area may end at a
    fraction of a device pixel: the client area's top is taken where the
    picture fits best, within a pixel of where the window's height puts it."""
    if not shown.menu:
        return measure(shown, scale, shot, client_top)
    return max(measure(shown, scale, shot, client_top + quarter / 4) for quarter in range(-4, 5))


def main(arguments):
    report = "--report" in arguments
    paths = dict(zip(("frog", "organmatch", "test"), [a for a in arguments if a != "--report"]))
    kitx.require_display()
    if shutil.which("rsvg-convert") is None:
        print("skipped: needs rsvg-convert")
        return kitx.SKIP
    failures = []
    with kitx.temporary_folder("sharpness-") as folder:
        print("program     scale  SSIM    more device pixels than the bitmap has")
        for shown in SHOWN:
            for scale in SCALES:
                shot, client_top = screenshot(paths[shown.program], shown, scale, folder)
                score = measured(shown, scale, shot, client_top)
                sharp = enlarged(shown, scale)
                print(f"{shown.program:<11} {scale * 100:4.0f} %  {score:.4f}  {'yes' if sharp else 'no'}")
                if sharp and score < MINIMUM_SSIM:
                    failures.append(f"{shown.program} at {scale * 100:.0f} %: SSIM {score:.4f}")
    if failures and not report:
        print("below %.2f: %s" % (MINIMUM_SSIM, "; ".join(failures)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
