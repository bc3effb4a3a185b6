#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""uninstaller_description.py UNINSTALLER: the uninstaller NSIS writes
carries the installer's version data; its description becomes the removal's
(«Установка комплекта …» → «Удаление комплекта …»), in place: the new text
is shorter, and the rest of its field is left zero. NSIS checks itself at
its start with a CRC-32 of everything after the first 512 bytes (which hold
the PE header that signing changes) up to the data's end, where the CRC is
kept: it is made anew for the changed bytes."""

import struct
import sys
import zlib

INSTALL, REMOVE = "Установка ", "Удаление "


NSIS_SIGNATURE = b"\xef\xbe\xad\xdeNullsoftInst"


def crc_place(data):
    """Where NSIS keeps the CRC: its first header starts a 512-byte block
    and tells the length of everything from it to the CRC's end."""
    header = data.find(NSIS_SIGNATURE) - 4
    if header < 512 or header % 512:
        sys.exit("no NSIS data in the uninstaller")
    length = struct.unpack_from("<i", data, header + 24)[0]
    return header + length - 4


def main(path):
    data = bytearray(open(path, "rb").read())
    crc_at = crc_place(data)
    if struct.unpack_from("<I", data, crc_at)[0] != zlib.crc32(data[512:crc_at]):
        sys.exit(f"{path}: its CRC is not where NSIS 3 keeps it")
    key = "FileDescription\0".encode("utf-16-le")
    at = data.find(key)
    if at < 6:
        sys.exit(f"{path}: no FileDescription")
    start = at - 6
    _, value_length, text = struct.unpack_from("<HHH", data, start)
    value_at = (at + len(key) + 3) & ~3
    value = data[value_at:value_at + 2 * value_length].decode("utf-16-le")
    if text != 1 or not value.startswith(INSTALL):
        sys.exit(f"{path}: the description «{value}» is not an installation's")
    removal = REMOVE + value.rstrip("\0")[len(INSTALL):] + "\0"
    encoded = removal.encode("utf-16-le")
    data[value_at:value_at + 2 * value_length] = encoded.ljust(2 * value_length, b"\0")
    struct.pack_into("<H", data, start + 2, len(removal))
    struct.pack_into("<I", data, crc_at, zlib.crc32(data[512:crc_at]))
    open(path, "wb").write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
