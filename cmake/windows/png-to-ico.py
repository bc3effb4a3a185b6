#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""png-to-ico.py OUTPUT.ico PNG...: one Windows icon of the given PNG
images, each kept as PNG (what Windows has read in icons since Vista)."""
import struct
import sys


def size_of(png):
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        raise ValueError("not a PNG image")
    return struct.unpack(">II", png[16:24])


def main(output, inputs):
    images = []
    for name in inputs:
        with open(name, "rb") as f:
            png = f.read()
        width, height = size_of(png)
        if width > 256 or height > 256:
            sys.exit(f"{name}: {width}x{height} is larger than an icon may be")
        images.append((width, height, png))
    offset = 6 + 16 * len(images)
    header = struct.pack("<HHH", 0, 1, len(images))
    entries = b""
    for width, height, png in images:
        # 0 stands for 256 in the one-byte sizes.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    with open(output, "wb") as f:
        f.write(header + entries + b"".join(png for _, _, png in images))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: png-to-ico.py OUTPUT.ico PNG...")
    main(sys.argv[1], sys.argv[2:])
