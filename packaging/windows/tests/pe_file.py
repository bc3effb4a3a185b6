# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a Windows program file carries, read as Windows reads it: the
application manifest and the version data (VS_VERSIONINFO) among its
resources, and the functions its loader must find, from the file's bytes
alone, so that it runs on the build machine with no Windows tool."""

import struct
import xml.etree.ElementTree as ElementTree

RT_VERSION, RT_MANIFEST = 16, 24


def _directory(data, index):
    """The file offset of data directory index, and the difference between
    file offsets and addresses in its section; None when it is empty."""
    if data[:2] != b"MZ":
        raise ValueError("not a Windows program")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    pe32_plus = struct.unpack_from("<H", data, optional)[0] == 0x20B
    directories = optional + (112 if pe32_plus else 96)
    rva = struct.unpack_from("<I", data, directories + index * 8)[0]
    if rva == 0:
        return None
    for i in range(sections):
        header = optional + optional_size + 40 * i
        virtual_size, address, raw_size, raw = struct.unpack_from("<IIII", data, header + 8)
        if address <= rva < address + max(virtual_size, raw_size):
            return rva + raw - address, raw - address
    raise ValueError(f"data directory {index} lies in no section")


def imports(data):
    """{DLL name in upper case: [function names]} of the import table: what
    the loader must find before the program runs (delay-loaded imports are
    not among them)."""
    found = _directory(data, 1)
    if found is None:
        return {}
    at, delta = found
    table = {}

    def text(address):
        end = data.index(b"\0", address + delta)
        return data[address + delta:end].decode("ascii")

    while True:
        lookup, _, _, name, first_thunk = struct.unpack_from("<IIIII", data, at)
        if name == 0:
            return table
        thunk = (lookup or first_thunk) + delta
        functions = table.setdefault(text(name).upper(), [])
        while True:
            entry = struct.unpack_from("<Q", data, thunk)[0]
            if entry == 0:
                break
            if not entry & (1 << 63):
                functions.append(text((entry & 0x7FFFFFFF) + 2))
            thunk += 8
        at += 20


def resources(data):
    """{(type, name, language): bytes} of every resource of the PE file."""
    found = _directory(data, 2)
    if found is None:
        return {}
    root, delta = found
    found = {}

    def walk(offset, path):
        named, numbered = struct.unpack_from("<HH", data, root + offset + 12)
        for j in range(named + numbered):
            name, child = struct.unpack_from("<II", data, root + offset + 16 + 8 * j)
            if child & 0x80000000:
                walk(child & 0x7FFFFFFF, path + (name,))
            else:
                address, size = struct.unpack_from("<II", data, root + child)
                found[path + (name,)] = data[address + delta:address + delta + size]

    walk(0, ())
    return found


def of_type(data, kind):
    return [value for key, value in resources(data).items() if key[0] == kind]


def manifest(data):
    """The manifest as an XML tree, or None."""
    found = of_type(data, RT_MANIFEST)
    return ElementTree.fromstring(found[0]) if found else None


def _blocks(data, offset, end):
    """The VS_VERSIONINFO blocks from offset to end: (key, value, children)."""
    while offset + 6 <= end:
        length, value_length, text = struct.unpack_from("<HHH", data, offset)
        if length == 0:
            break
        key_end = offset + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[offset + 6:key_end].decode("utf-16-le")
        value_at = (key_end + 2 + 3) & ~3
        size = value_length * 2 if text else value_length
        value = data[value_at:value_at + size]
        if text:
            value = value.decode("utf-16-le").rstrip("\0")
        children = list(_blocks(data, (value_at + size + 3) & ~3, offset + length))
        yield key, value, children
        offset = (offset + length + 3) & ~3


def version(data):
    """{"FileVersion#": (4 numbers), "ProductVersion#": ..., "Translation":
    [(language, code page)], and every string of StringFileInfo} of the
    program's version data."""
    found = of_type(data, RT_VERSION)
    if not found:
        return {}
    (key, fixed, children), = _blocks(found[0], 0, len(found[0]))
    assert key == "VS_VERSION_INFO", key
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    assert signature == 0xFEEF04BD, hex(signature)
    info = {"FileVersion#": (file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF),
            "ProductVersion#": (product_ms >> 16, product_ms & 0xFFFF, product_ls >> 16, product_ls & 0xFFFF)}
    for name, _, blocks in children:
        if name == "StringFileInfo":
            for table, _, strings in blocks:
                info["StringTable"] = table
                info.update({key: value for key, value, _ in strings})
        elif name == "VarFileInfo":
            for _, value, _ in blocks:
                info["Translation"] = [struct.unpack_from("<HH", value, i) for i in range(0, len(value), 4)]
    return info
