// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reader for the one kind of Windows metafile the kit ships: a placeable
// metafile whose single DIBSTRETCHBLT record carries an uncompressed 8-bit
// bitmap with its colour table. Everything is checked against the bytes at
// hand; a damaged file gives an error message, never a read past the end.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kit::wmf {

inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

// Record functions the reader acts on; all others are skipped by size.
enum Function : std::uint16_t {
    EndOfFile = 0x0000,
    SaveDc = 0x001E,
    SetMapMode = 0x0103,
    RestoreDc = 0x0127,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    DibStretchBlt = 0x0B41,
};

struct PlaceableHeader
{
    std::uint32_t key = 0;
    std::uint16_t handle = 0;
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
    std::uint16_t unitsPerInch = 0;
    std::uint32_t reserved = 0;
    std::uint16_t checksum = 0;
};

struct MetafileHeader
{
    std::uint16_t type = 0;
    std::uint16_t headerWords = 0;
    std::uint16_t version = 0;
    std::uint32_t fileWords = 0; // whole metafile without the placeable header
    std::uint16_t objectCount = 0;
    std::uint32_t largestRecordWords = 0;
    std::uint16_t parameterCount = 0;
};

struct Record
{
    std::uint16_t function = 0;
    std::uint32_t words = 0; // including the 3-word size and function
    std::size_t offset = 0; // byte offset in the file
};

struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// An 8-bit bitmap as decoded: rows top first, whatever order the file kept.
struct Bitmap
{
    int width = 0;
    int height = 0;
    bool storedBottomUp = true;
    std::vector<std::uint32_t> colours; // 0x00RRGGBB, one per colour table entry
    std::vector<std::uint8_t> pixels; // width * height colour indexes
};

struct Blit
{
    std::uint32_t rasterOperation = 0;
    Rect source; // in bitmap pixels
    Rect destination; // in logical units of the metafile window
    Bitmap bitmap;
};

struct Metafile
{
    PlaceableHeader placeable;
    MetafileHeader header;
    std::vector<Record> records; // in file order, the end record last
    int mapMode = 0; // 0 when no record sets it
    Rect window; // origin and extent; the bounding box if never set
    Blit blit;
};

// The XOR of the ten 16-bit words that precede the checksum; data holds at
// least 20 bytes.
std::uint16_t placeableChecksum(const std::uint8_t *data);

// Reads a whole file. On failure returns nothing and, if error is given,
// says what is wrong and where.
std::optional<Metafile> readMetafile(
    const std::uint8_t *data, std::size_t size, std::string *error = nullptr);

} // namespace kit::wmf
