// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/metafile.h"

#include <cstdio>
#include <utility>

namespace kit::wmf {

namespace {

// Turns the bytes of a placeable metafile into a Metafile and stops at the first thing that does
// not fit. read takes the placeable header, the metafile header and then the records in file
// order, and each stage checks sizes before it reads. readHeader works out `end`, the limit that
// readRecords keeps to; a bitmap record goes on through readBlit to readDib. One Failure is handed
// down through all of them to carry the message. The results are filled in along the way, so a
// failed read leaves them half done, and readMetafile drops them.
constexpr std::size_t kPlaceableBytes = 22;
constexpr std::size_t kHeaderBytes = 18;
// A four-byte size in words and a two-byte function number, which is why no record is shorter than
// 3 words.
constexpr std::size_t kRecordHeaderBytes = 6;
constexpr std::size_t kBlitParamBytes = 20; // raster operation and eight 16-bit values
constexpr std::size_t kInfoHeaderBytes = 40; // BITMAPINFOHEADER
// Applied to both sides of a bitmap, this keeps the byte count in readDib near 1 GB at most, so it
// cannot wrap even a 32-bit size_t. It also keeps out the one negative height that has no positive
// counterpart in an int.
constexpr int kLargestDimension = 32767;

// Built byte by byte, low byte first, so it works at odd addresses and on any machine's byte
// order. The caller must have checked that two bytes are there.
std::uint16_t u16(const std::uint8_t *p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// The same 16 bits read as signed: 0xFFFF becomes -1.
std::int16_t s16(const std::uint8_t *p)
{
    return static_cast<std::int16_t>(u16(p));
}
std::uint32_t u32(const std::uint8_t *p)
{
    // The high word is widened before the shift; otherwise it would be shifted as an int, and a
    // word of 0x8000 or more would overflow it.
    return static_cast<std::uint32_t>(u16(p)) | (static_cast<std::uint32_t>(u16(p + 2)) << 16);
}
std::int32_t s32(const std::uint8_t *p)
{
    return static_cast<std::int32_t>(u32(p));
}

// digits is the least number of hex digits, filled with zeros: hex(0x41, 4) gives 0x0041.
std::string hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string at(std::size_t offset)
{
    return " (byte " + std::to_string(offset) + ")";
}

// Collects the first problem found; every parse step returns false after it.
struct Failure
{
    std::string message;
    // Returns false so that a check can note its message and leave in one statement.
    bool fail(std::string text)
    {
        message = std::move(text);
        return false;
    }
};

// size is what the record has left for the bitmap. offset is the bitmap's place in the file and
// serves the messages only. The header is checked first, then the total length, and only then are
// colours and pixels copied.
bool readDib(const std::uint8_t *dib, std::size_t size, std::size_t offset, Bitmap &bitmap, Failure &failure)
{
    if (size < kInfoHeaderBytes)
        return failure.fail("bitmap header cut off: " + std::to_string(size) + " of 40 bytes" + at(offset));
    const std::uint32_t headerSize = u32(dib);
    const std::int32_t width = s32(dib + 4);
    const std::int32_t height = s32(dib + 8);
    const std::uint16_t planes = u16(dib + 12);
    const std::uint16_t bitsPerPixel = u16(dib + 14);
    const std::uint32_t compression = u32(dib + 16);
    const std::uint32_t coloursUsed = u32(dib + 32);

    if (headerSize != kInfoHeaderBytes)
        return failure.fail("bitmap header of " + std::to_string(headerSize)
            + " bytes; only the 40-byte BITMAPINFOHEADER is read" + at(offset));
    // A negative height is allowed: it marks rows stored top first.
    if (width <= 0 || width > kLargestDimension || height == 0 || height < -kLargestDimension
        || height > kLargestDimension)
        return failure.fail("bitmap of " + std::to_string(width) + " x " + std::to_string(height) + " pixels"
            + at(offset + 4));
    if (planes != 1)
        return failure.fail("bitmap with " + std::to_string(planes) + " planes" + at(offset + 12));
    if (bitsPerPixel != 8)
        return failure.fail("bitmap of " + std::to_string(bitsPerPixel)
            + " bits per pixel; only 8-bit bitmaps are read" + at(offset + 14));
    if (compression != 0)
        return failure.fail("compressed bitmap (compression " + std::to_string(compression)
            + "); only uncompressed bitmaps are read" + at(offset + 16));
    if (coloursUsed > 256)
        return failure.fail("colour table of " + std::to_string(coloursUsed) + " entries for an 8-bit bitmap"
            + at(offset + 32));

    // A count of 0 stands for the full table, 256 entries at 8 bits.
    const std::size_t colourCount = coloursUsed == 0 ? 256 : coloursUsed;
    const std::size_t rows = static_cast<std::size_t>(height < 0 ? -height : height);
    const std::size_t columns = static_cast<std::size_t>(width);
    // Stored rows are padded to a multiple of 4 bytes: 5 columns take (5 + 3) & ~3 = 8 bytes, and
    // 8 columns take 8.
    const std::size_t stride = (columns + 3) & ~std::size_t{3};
    const std::size_t tableBytes = colourCount * 4;
    // Checked once here so that the loops below need no bounds checks. A 5 x 2 bitmap with a full
    // table needs 40 + 1024 + 16 = 1080 bytes; a longer record is accepted.
    const std::size_t needed = kInfoHeaderBytes + tableBytes + stride * rows;
    if (size < needed)
        return failure.fail("bitmap cut off: it needs " + std::to_string(needed) + " bytes, the record holds "
            + std::to_string(size) + at(offset));

    bitmap.width = width;
    bitmap.height = static_cast<int>(rows);
    bitmap.storedBottomUp = height > 0;
    bitmap.colours.resize(colourCount);
    const std::uint8_t *table = dib + kInfoHeaderBytes;
    for (std::size_t i = 0; i < colourCount; ++i) {
        const std::uint8_t *quad = table + 4 * i; // blue, green, red, reserved
        // Blue comes first in the file and ends in the low byte: the bytes 10 20 30 00 in hex
        // become 0x302010.
        bitmap.colours[i] = (std::uint32_t{quad[2]} << 16) | (std::uint32_t{quad[1]} << 8) | quad[0];
    }

    const std::uint8_t *bits = table + tableBytes;
    bitmap.pixels.resize(columns * rows);
    for (std::size_t y = 0; y < rows; ++y) {
        // Turns bottom-up rows over: with 3 rows, y = 0 reads stored row 2 and y = 2 reads stored
        // row 0.
        const std::size_t stored = bitmap.storedBottomUp ? rows - 1 - y : y;
        const std::uint8_t *row = bits + stored * stride;
        for (std::size_t x = 0; x < columns; ++x) {
            // Keeps the rule that every pixel is a valid index into colours. It can fail only for
            // tables shorter than 256, as a byte goes no higher than 255.
            if (row[x] >= colourCount)
                return failure.fail("pixel (" + std::to_string(x) + ", " + std::to_string(y)
                    + ") uses colour " + std::to_string(row[x]) + " of a " + std::to_string(colourCount)
                    + "-colour table");
            // Packed without the padding, so a row of the result is exactly `columns` bytes long.
            bitmap.pixels[y * columns + x] = row[x];
        }
    }
    return true;
}

bool readBlit(const std::uint8_t *params, std::size_t size, std::size_t offset, Blit &blit, Failure &failure)
{
    if (size < kBlitParamBytes + kInfoHeaderBytes)
        return failure.fail("stretch-blit record carries no bitmap" + at(offset));
    blit.rasterOperation = u32(params);
    // The file keeps these values in reverse of the usual order: height before width, y before x.
    blit.source.height = s16(params + 4);
    blit.source.width = s16(params + 6);
    blit.source.y = s16(params + 8);
    blit.source.x = s16(params + 10);
    blit.destination.height = s16(params + 12);
    blit.destination.width = s16(params + 14);
    blit.destination.y = s16(params + 16);
    blit.destination.x = s16(params + 18);
    if (blit.destination.width <= 0 || blit.destination.height <= 0)
        return failure.fail("stretch-blit to an empty or mirrored rectangle of "
            + std::to_string(blit.destination.width) + " x " + std::to_string(blit.destination.height)
            + at(offset));
    // The bitmap must be read before the source rectangle is checked, since the check needs its
    // size.
    if (!readDib(
            params + kBlitParamBytes, size - kBlitParamBytes, offset + kBlitParamBytes, blit.bitmap, failure))
        return false;
    const Rect &s = blit.source;
    // Both edges may touch the bitmap's border: at width 100, x = 60 with width 40 passes and
    // width 41 does not. The values come from 16 bits, so the sums cannot overflow an int.
    if (s.x < 0 || s.y < 0 || s.width <= 0 || s.height <= 0 || s.x + s.width > blit.bitmap.width
        || s.y + s.height > blit.bitmap.height)
        return failure.fail("stretch-blit source (" + std::to_string(s.x) + ", " + std::to_string(s.y) + ") "
            + std::to_string(s.width) + " x " + std::to_string(s.height) + " lies outside the "
            + std::to_string(blit.bitmap.width) + " x " + std::to_string(blit.bitmap.height) + " bitmap"
            + at(offset));
    return true;
}

bool readPlaceable(const std::uint8_t *data, std::size_t size, PlaceableHeader &p, Failure &failure)
{
    if (size < kPlaceableBytes)
        return failure.fail("file of " + std::to_string(size) + " bytes is too short for a placeable header");
    p.key = u32(data);
    p.handle = u16(data + 4);
    p.left = s16(data + 6);
    p.top = s16(data + 8);
    p.right = s16(data + 10);
    p.bottom = s16(data + 12);
    p.unitsPerInch = u16(data + 14);
    p.reserved = u32(data + 16);
    p.checksum = u16(data + 20);
    // Tested before the checksum, so a file of another kind is reported as such and not as a
    // damaged header.
    if (p.key != kPlaceableKey)
        return failure.fail(
            "not a placeable metafile: key " + hex(p.key, 8) + ", expected " + hex(kPlaceableKey, 8));
    if (p.checksum != placeableChecksum(data))
        return failure.fail("placeable header checksum " + hex(p.checksum, 4) + " does not match its words ("
            + hex(placeableChecksum(data), 4) + ")");
    // The box becomes the default window in read, so it must have a positive width and height.
    if (p.right <= p.left || p.bottom <= p.top || p.unitsPerInch == 0)
        return failure.fail("placeable header gives an empty bounding box or zero units per inch");
    return true;
}

// The metafile header after the placeable one; `end` is where the header
// says the metafile ends, checked to lie inside the data.
bool readHeader(
    const std::uint8_t *data, std::size_t size, MetafileHeader &header, std::size_t &end, Failure &failure)
{
    if (size < kPlaceableBytes + kHeaderBytes)
        return failure.fail("metafile header cut off: the file ends at byte " + std::to_string(size));
    const std::uint8_t *h = data + kPlaceableBytes;
    header.type = u16(h);
    header.headerWords = u16(h + 2);
    header.version = u16(h + 4);
    header.fileWords = u32(h + 6);
    header.objectCount = u16(h + 10);
    header.largestRecordWords = u32(h + 12);
    header.parameterCount = u16(h + 16);
    if (header.type != 1 && header.type != 2)
        return failure.fail("metafile type " + std::to_string(header.type) + ", expected 1 or 2" + at(22));
    // The size is given in words, 18 / 2 = 9. Holding it to that lets readRecords start at a fixed
    // offset, 22 + 18 = 40.
    if (header.headerWords != kHeaderBytes / 2)
        return failure.fail(
            "metafile header of " + std::to_string(header.headerWords) + " words, expected 9" + at(24));
    if (header.version != 0x0100 && header.version != 0x0300)
        return failure.fail("metafile version " + hex(header.version, 4) + at(26));

    // Worked out in 64 bits because twice a 32-bit word count can pass 32 bits. The smallest size
    // accepted is 12 words: 22 + 24 = 46 bytes, room for the headers and one bare record.
    const std::uint64_t declared = kPlaceableBytes + 2 * std::uint64_t{header.fileWords};
    if (declared < kPlaceableBytes + kHeaderBytes + kRecordHeaderBytes)
        return failure.fail("metafile header gives a size of " + std::to_string(header.fileWords)
            + " words, too small for any record" + at(28));
    // Only a shortfall is an error; bytes after the declared end are left unread.
    if (declared > size)
        return failure.fail("file is cut off: " + std::to_string(size) + " bytes, the header says "
            + std::to_string(declared));
    end = static_cast<std::size_t>(declared);
    return true;
}

// What one record with these parameters, at `offset`, sets in the file.
bool readRecordParameters(std::uint16_t function, const std::uint8_t *params, std::size_t paramBytes,
    std::size_t offset, Metafile &file, bool &blitSeen, Failure &failure)
{
    switch (function) {
    case SetMapMode:
        if (paramBytes < 2)
            return failure.fail("map mode record without its mode" + at(offset));
        file.mapMode = s16(params);
        break;
    case SetWindowOrg:
        if (paramBytes < 4)
            return failure.fail("window origin record without its point" + at(offset));
        // y comes before x here, and height before width in the extent record. A later record of
        // the same kind replaces the earlier values.
        file.window.y = s16(params);
        file.window.x = s16(params + 2);
        break;
    case SetWindowExt:
        if (paramBytes < 4)
            return failure.fail("window extent record without its size" + at(offset));
        file.window.height = s16(params);
        file.window.width = s16(params + 2);
        break;
    case DibStretchBlt:
        if (blitSeen)
            return failure.fail("a second bitmap record; the kit's metafiles hold one" + at(offset));
        // The bitmap's messages count from the first parameter byte, 6 bytes after the start of
        // the record.
        if (!readBlit(params, paramBytes, offset + kRecordHeaderBytes, file.blit, failure))
            return false;
        blitSeen = true;
        break;
    // Other functions set nothing here, but readRecords still lists them in file.records.
    default:
        break;
    }
    return true;
}

// The records from after the headers up to the end record, which must come
// before `end`.
bool readRecords(const std::uint8_t *data, std::size_t end, Metafile &file, Failure &failure)
{
    bool blitSeen = false;
    bool ended = false;
    std::size_t offset = kPlaceableBytes + kHeaderBytes;
    while (!ended) {
        // The subtraction cannot go below zero: offset starts below end and grows only by sizes
        // found to fit in what is left.
        if (end - offset < kRecordHeaderBytes)
            return failure.fail("record cut off by the end of the metafile" + at(offset));
        const std::uint32_t words = u32(data + offset);
        const std::uint16_t function = u16(data + offset + 4);
        const std::string name = "record " + hex(function, 4);
        // A size of 0 would leave offset where it is and the loop would never end; 1 or 2 would
        // make the parameter length below wrap round.
        if (words < 3)
            return failure.fail(name + " gives its size as " + std::to_string(words) + " words" + at(offset));
        // In 64 bits, so that a size of 0x80000000 words does not double to 0 and slip past the
        // next check.
        const std::uint64_t bytes = 2 * std::uint64_t{words};
        if (bytes > end - offset)
            return failure.fail(name + " of " + std::to_string(words) + " words runs "
                + std::to_string(bytes - (end - offset)) + " bytes past the end of the metafile"
                + at(offset));
        if (words > file.header.largestRecordWords)
            return failure.fail(name + " of " + std::to_string(words) + " words is larger than the "
                + std::to_string(file.header.largestRecordWords) + " the header allows" + at(offset));

        // The end record skips the parameter step but is still added to file.records, as its last
        // entry.
        ended = function == EndOfFile;
        if (!ended
            && !readRecordParameters(function, data + offset + kRecordHeaderBytes,
                static_cast<std::size_t>(bytes) - kRecordHeaderBytes, offset, file, blitSeen, failure))
            return false;
        file.records.push_back({function, words, offset});
        offset += static_cast<std::size_t>(bytes);
        // Caught here so that the message names the missing end record; the next round would only
        // call it a record cut off.
        if (!ended && offset == end)
            return failure.fail("metafile has no end record");
    }
    if (!blitSeen)
        return failure.fail("metafile holds no bitmap (no DIBSTRETCHBLT record)");
    return true;
}

bool read(const std::uint8_t *data, std::size_t size, Metafile &file, Failure &failure)
{
    std::size_t end = 0;
    if (!readPlaceable(data, size, file.placeable, failure)
        || !readHeader(data, size, file.header, end, failure))
        return false;
    const PlaceableHeader &p = file.placeable;
    // The bounding box is put in before the records are read, so that window records can replace
    // it. Left -10 and right 90 give x = -10 and width 100.
    file.window = {p.left, p.top, p.right - p.left, p.bottom - p.top};
    if (!readRecords(data, end, file, failure))
        return false;
    // Window records may have replaced the box with anything, so it is checked again. Only zero is
    // refused; a negative extent passes.
    if (file.window.width == 0 || file.window.height == 0)
        return failure.fail("metafile window has an empty extent");
    return true;
}

} // namespace

std::uint16_t placeableChecksum(const std::uint8_t *data)
{
    std::uint16_t sum = 0;
    // Ten words are bytes 0 to 19; the stored checksum at byte 20 stays out of the sum.
    for (int i = 0; i < 10; ++i)
        sum ^= u16(data + 2 * i);
    return sum;
}

// error is written only on failure and keeps its old text on success.
std::optional<Metafile> readMetafile(const std::uint8_t *data, std::size_t size, std::string *error)
{
    Metafile file;
    Failure failure;
    // A null pointer with size 0 goes on to read, where the length check fails before any byte is
    // touched.
    if (data == nullptr && size != 0)
        failure.fail("no data");
    else if (read(data, size, file, failure))
        return file;
    if (error != nullptr)
        *error = failure.message;
    return std::nullopt;
}

} // namespace kit::wmf
