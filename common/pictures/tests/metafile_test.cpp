// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The metafile reader on the anatomy picture as shipped, and on damaged copies of it.
#include "pictures/metafile.h"
#include "testing/param_name.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using kit::wmf::Function;

// The file the programs embed, read from the source tree.
Bytes anatomyFile()
{
    // Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
    // cannot be opened gives an empty vector, which the size assertions in the tests catch.
    std::ifstream file(KIT_PICTURES_ART "/frog_anatomy_picture.wmf", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::optional<kit::wmf::Metafile> read(const Bytes &bytes, std::string *error = nullptr)
{
    return kit::wmf::readMetafile(bytes.data(), bytes.size(), error);
}

// Byte offsets in the anatomy file: placeable header (22), metafile header
// (18), map mode (8), window origin (10), window extent (10), save (6),
// then the stretch-blit record; its bitmap follows the record header (6)
// and the blit parameters (20).
constexpr std::size_t kBlitRecord = 74;
// 74 + 6 + 20 = 100. The tests reach into the bitmap header from here: bits per pixel at +14,
// compression at +16, image size at +20, colours used at +32.
constexpr std::size_t kBitmapHeader = kBlitRecord + 6 + 20;

// Low byte first, as the format stores its numbers. Both bytes must already exist, since the
// vector is not grown.
void put16(Bytes &bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The low half goes first: 70000 is 0x00011170 and becomes 70 11 01 00.
void put32(Bytes &bytes, std::size_t offset, std::uint32_t value)
{
    put16(bytes, offset, static_cast<std::uint16_t>(value));
    put16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint32_t get32(const Bytes &bytes, std::size_t offset)
{
    // Only the top byte needs the unsigned type: shifted by 24 it could overflow an int, while the
    // lower three stay below 2^24. The bytes 40 E1 01 00 give 123200.
    return bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16)
        | (std::uint32_t{bytes[offset + 3]} << 24);
}

TEST(AnatomyMetafile, HeadersAndRecordsAreLaidOutAsShipped)
{
    const Bytes bytes = anatomyFile();
    ASSERT_EQ(bytes.size(), 124378u);
    std::string error;
    const auto file = read(bytes, &error);
    ASSERT_TRUE(file) << error;

    const auto &p = file->placeable;
    EXPECT_EQ(p.key, 0x9AC6CDD7u);
    EXPECT_EQ(p.handle, 0);
    EXPECT_EQ(p.left, 0);
    EXPECT_EQ(p.top, 0);
    EXPECT_EQ(p.right, 7510);
    EXPECT_EQ(p.bottom, 9752);
    EXPECT_EQ(p.unitsPerInch, 1440);
    EXPECT_EQ(p.reserved, 0u);
    EXPECT_EQ(p.checksum, 0x69FF);
    // Computed afresh from the header bytes, where the line above checks the stored field.
    EXPECT_EQ(kit::wmf::placeableChecksum(bytes.data()), 0x69FF);

    const auto &h = file->header;
    EXPECT_EQ(h.type, 1);
    EXPECT_EQ(h.headerWords, 9);
    EXPECT_EQ(h.version, 0x0300);
    // Counted in 16-bit words without the placeable header: 2 x 62178 + 22 = 124378 bytes, the
    // size of the file. The 9 header words and the seven record lengths below add up to the same
    // 62178.
    EXPECT_EQ(h.fileWords, 62178u);
    EXPECT_EQ(h.objectCount, 0);
    // The blit record: 6 + 20 bytes of header and parameters, 40 of bitmap header, 1024 of colours
    // and 123200 of pixels make 124290 bytes, or 62145 words.
    EXPECT_EQ(h.largestRecordWords, 62145u);
    EXPECT_EQ(h.parameterCount, 0);

    std::vector<std::pair<std::uint16_t, std::uint32_t>> records;
    for (const auto &record : file->records)
        records.emplace_back(record.function, record.words);
    const std::vector<std::pair<std::uint16_t, std::uint32_t>> expected = {{Function::SetMapMode, 4},
        {Function::SetWindowOrg, 5}, {Function::SetWindowExt, 5}, {Function::SaveDc, 3},
        {Function::DibStretchBlt, 62145}, {Function::RestoreDc, 4}, {Function::EndOfFile, 3}};
    EXPECT_EQ(records, expected);
    // RESTOREDC back to the state saved before the blit: parameter -1.
    const std::size_t restore = file->records[5].offset;
    // The record's length takes four bytes and its function two, so the parameter starts at +6;
    // 0xFFFF is -1 as a signed 16-bit number.
    EXPECT_EQ(bytes[restore + 6], 0xFF);
    EXPECT_EQ(bytes[restore + 7], 0xFF);
}

TEST(AnatomyMetafile, BlitFillsTheWindowWithTheWholeBitmap)
{
    const auto file = read(anatomyFile());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->mapMode, 8); // anisotropic
    EXPECT_EQ(file->window.x, 531);
    EXPECT_EQ(file->window.y, 109);
    EXPECT_EQ(file->window.width, 1566);
    EXPECT_EQ(file->window.height, 2033);

    const auto &blit = file->blit;
    EXPECT_EQ(blit.rasterOperation, 0x00CC0020u); // SRCCOPY
    EXPECT_EQ(blit.source.x, 0);
    EXPECT_EQ(blit.source.y, 0);
    // The source has to match the bitmap's full size, or decodeMetafile() turns the picture down.
    EXPECT_EQ(blit.source.width, 308);
    EXPECT_EQ(blit.source.height, 400);
    EXPECT_EQ(blit.destination.x, 531);
    EXPECT_EQ(blit.destination.y, 109);
    EXPECT_EQ(blit.destination.width, 1565);
    EXPECT_EQ(blit.destination.height, 2032);
}

TEST(AnatomyMetafile, BitmapIsUncompressedEightBitWithFullColourTable)
{
    const Bytes bytes = anatomyFile();
    const auto file = read(bytes);
    ASSERT_TRUE(file);
    const auto &bitmap = file->blit.bitmap;
    EXPECT_EQ(bitmap.width, 308);
    EXPECT_EQ(bitmap.height, 400);
    // This tells how the file stores the rows; bitmap.pixels has the top row first, which
    // toImage() relies on.
    EXPECT_TRUE(bitmap.storedBottomUp);
    EXPECT_EQ(bitmap.colours.size(), 256u);
    // A width of 308 divides by four, so the stored rows carry no padding and this equals the
    // image size field below.
    EXPECT_EQ(bitmap.pixels.size(), 308u * 400u);
    // Fields the reader does not keep: image size and colours used.
    EXPECT_EQ(get32(bytes, kBitmapHeader + 20), 123200u);
    EXPECT_EQ(get32(bytes, kBitmapHeader + 32), 256u);
}

struct Damage
{
    const char *name;
    std::function<void(Bytes &)> apply;
    const char *says; // part of the error message
};

class DamagedMetafile : public testing::TestWithParam<Damage>
{
};

TEST_P(DamagedMetafile, IsRejectedWithAReason)
{
    Bytes bytes = anatomyFile();
    // The damages write at fixed offsets, which only fit a file of the shipped size.
    ASSERT_EQ(bytes.size(), 124378u);
    GetParam().apply(bytes);
    std::string error;
    EXPECT_FALSE(read(bytes, &error));
    // Matching the message shows that the intended check refused the file, and not another one
    // that the damage also set off.
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << "error: " << error;
}

void cut(Bytes &bytes, std::size_t size)
{
    bytes.resize(size);
}

// The cuts fall in chosen places: 12 is inside the 22-byte placeable header, 30 inside the
// metafile header that ends at 40, 60 inside the window extent record and 60000 inside the pixels.
// Offset 40 is the length of the first record, where 0 words would never lead on to the next one.
// A function code sits 4 bytes into its record, and the last two bytes of the file are that of the
// end record.
const Damage kDamages[] = {
    {"Empty", [](Bytes &b) { cut(b, 0); }, "too short"},
    {"CutInPlaceableHeader", [](Bytes &b) { cut(b, 12); }, "too short"},
    {"CutInMetafileHeader", [](Bytes &b) { cut(b, 30); }, "metafile header cut off"},
    {"CutInFirstRecords", [](Bytes &b) { cut(b, 60); }, "cut off"},
    {"CutInBitmap", [](Bytes &b) { cut(b, 60000); }, "cut off"},
    {"LastByteMissing", [](Bytes &b) { cut(b, b.size() - 1); }, "cut off"},
    {"WrongKey", [](Bytes &b) { b[0] ^= 0xFF; }, "not a placeable metafile"},
    {"BadChecksum", [](Bytes &b) { b[20] ^= 0x01; }, "checksum"},
    {"FourBitsPerPixel", [](Bytes &b) { put16(b, kBitmapHeader + 14, 4); }, "4 bits per pixel"},
    {"RecordRunsPastTheEnd", [](Bytes &b) { put32(b, kBlitRecord, 70000); }, "past the end"},
    {"RecordOfZeroWords", [](Bytes &b) { put32(b, 40, 0); }, "0 words"},
    {"CompressedBitmap", [](Bytes &b) { put32(b, kBitmapHeader + 16, 1); }, "compressed"},
    {"PixelBeyondColourTable", [](Bytes &b) { put32(b, kBitmapHeader + 32, 2); }, "uses colour"},
    {"NoBlitRecord", [](Bytes &b) { put16(b, kBlitRecord + 4, 0x0102); }, "no bitmap"},
    {"NoEndRecord", [](Bytes &b) { put16(b, b.size() - 2, Function::SaveDc); }, "no end record"},
};

INSTANTIATE_TEST_SUITE_P(Reader, DamagedMetafile, testing::ValuesIn(kDamages), kit::tests::ParamName());

} // namespace
