# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a Windows shortcut (.lnk): the program it starts and the folder it
starts it in, as Explorer reads them (the Shell Link binary format)."""

import struct

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR, HAS_ARGUMENTS, \
    HAS_ICON_LOCATION, IS_UNICODE = (1 << bit for bit in range(8))


def _c_string(data, offset, unicode):
    if unicode:
        end = offset
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[offset:end].decode("utf-16-le")
    return data[offset:data.index(b"\0", offset)].decode("cp1251")


def read(path):
    """{"target": ..., "working_dir": ..., "arguments": ...} of a shortcut;
    a part the shortcut does not hold is None."""
    data = open(path, "rb").read()
    header_size, = struct.unpack_from("<I", data, 0)
    if header_size != 0x4C:
        raise ValueError(f"{path}: not a shortcut")
    flags, = struct.unpack_from("<I", data, 20)
    offset = header_size
    if flags & HAS_ID_LIST:
        size, = struct.unpack_from("<H", data, offset)
        offset += 2 + size
    found = {"target": None, "working_dir": None, "arguments": None}
    if flags & HAS_LINK_INFO:
        size, info_header, info_flags, _, local_base = struct.unpack_from("<IIIII", data, offset)
        if info_flags & 1:  # VolumeIDAndLocalBasePath
            if info_header >= 0x24:
                unicode_base, = struct.unpack_from("<I", data, offset + 28)
                found["target"] = _c_string(data, offset + unicode_base, True)
            else:
                found["target"] = _c_string(data, offset + local_base, False)
        offset += size
    unicode = bool(flags & IS_UNICODE)
    for flag, name in ((HAS_NAME, None), (HAS_RELATIVE_PATH, "relative"), (HAS_WORKING_DIR, "working_dir"),
                       (HAS_ARGUMENTS, "arguments"), (HAS_ICON_LOCATION, None)):
        if flags & flag:
            count, = struct.unpack_from("<H", data, offset)
            offset += 2
            size = count * 2 if unicode else count
            # Wine counts a string's terminating NUL too; Windows does not.
            text = data[offset:offset + size].decode("utf-16-le" if unicode else "cp1251").rstrip("\0")
            offset += size
            if name:
                found[name] = text
    return found
