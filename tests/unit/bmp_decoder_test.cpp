// The BMP decoder: every pixel form it reads, the layouts a file may have,
// and every way a bad file is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/image_fixtures.h"
#include "support/test_support.h"
#include "world/bmp_decoder.h"
#include "world/image_alloc.h"

namespace {

using vt::BmpLayout;
using vt::Bytes;
using vt::MakeBmp;
using vt::Rows;

// Feeds BMP files built in memory to the decoder and checks the pixels or the refusal that comes
// back. Decode turns a result into a plain value, Rgb and Indexed build the expected bytes, and
// Good24, Rle8, With and Truncated produce files to break in chosen places. Decoded pixels are
// compared bottom row first, red byte first. The later fixtures route image allocations through
// FailingAlloc, steered by two globals that must be reset before a count or a failure is
// meaningful, and DibFile adds a scratch folder for loading from disk.
struct Decoded {
  BmpStatus status;
  bool image;
  int width;
  int height;
  Bytes rgb;
};

// The decoder hands over two blocks, the image and its data, and both are freed here once the
// pixels are copied, so a test that stops at an ASSERT leaves nothing behind. On null the sizes
// stay 0 and rgb stays empty, so two failed decodes would compare equal: image has to be checked
// before pixels are compared.
Decoded Decode(const Bytes& file) {
  Decoded out{BmpStatus::Ok, false, 0, 0, {}};
  RgbImage* image = DecodeBmp(file.data(), file.size(), &out.status);
  if (image != nullptr) {
    out.image = true;
    out.width = image->width;
    out.height = image->height;
    // The cast makes the whole product size_t. Decoded rows carry no padding: 3 x 2 pixels are 18
    // bytes here, against 24 in a padded 24-bit file.
    out.rgb.assign(image->data, image->data + size_t(image->width) * image->height * 3);
    std::free(image->data);
    std::free(image);
  }
  return out;
}

// Colours 0xRRGGBB as the decoder should deliver them.
Bytes Rgb(const std::vector<uint32_t>& colours) {
  Bytes out;
  for (uint32_t c : colours) {
    out.push_back(c >> 16 & 0xFF);
    out.push_back(c >> 8 & 0xFF);
    out.push_back(c & 0xFF);
  }
  return out;
}

// Palette indices looked up; indices past the table are black.
Bytes Indexed(const std::vector<uint32_t>& palette, const std::vector<uint32_t>& indices) {
  std::vector<uint32_t> colours;
  for (uint32_t i : indices) colours.push_back(i < palette.size() ? palette[i] : 0);
  return Rgb(colours);
}

// Red rises by 16, green falls by 16 and blue is the index plus one, so a wrong index shows in
// every channel and none overflows its byte. Entry 10 is 0xA05F0B.
std::vector<uint32_t> Palette16() {
  std::vector<uint32_t> p;
  for (uint32_t i = 0; i < 16; ++i) p.push_back((i * 16) << 16 | (255 - i * 16) << 8 | (i + 1));
  return p;
}

// Red is the index, green its complement and blue seven times the index modulo 256. Since 7 is
// odd, blue also differs for every entry. Entry 77 is 0x4DB21B: 7 * 77 = 539, less 512 leaves 27.
std::vector<uint32_t> Palette256() {
  std::vector<uint32_t> p;
  for (uint32_t i = 0; i < 256; ++i) p.push_back(i << 16 | (255 - i) << 8 | (i * 7 & 0xFF));
  return p;
}

TEST(BmpDecoder, TwentyFourBitRowsLoseTheirPaddingAndBecomeRgb) {
  // Widths 1 to 5 give rows of 3, 6, 9, 12 and 15 bytes, which need 1, 2, 3, 0 and 1 bytes of
  // padding, so every possible padding length occurs.
  for (int width = 1; width <= 5; ++width) {
    SCOPED_TRACE("width " + std::to_string(width));
    BmpLayout spec;
    spec.width = width;
    spec.height = 2;
    Bytes row0, row1;
    std::vector<uint32_t> expected;
    for (int y = 0; y < 2; ++y) {
      Bytes& row = y == 0 ? row0 : row1;
      for (int x = 0; x < width; ++x) {
        // The channels keep to separate ranges, so a swapped pair cannot pass: red 0x10 to 0x51,
        // green 0x80 to 0x84, blue 0xC0 or 0xC1. None can equal the 0xEE padding either. Pixel x =
        // 2, y = 1 is stored as C1 82 31 and expected as 0x3182C1.
        const uint32_t r = 0x10 * (x + 1) + y, g = 0x80 + x, b = 0xC0 + y;
        row.insert(row.end(), {static_cast<unsigned char>(b), static_cast<unsigned char>(g),
                               static_cast<unsigned char>(r)});
        expected.push_back(r << 16 | g << 8 | b);
      }
    }
    spec.pixels = Rows({row0, row1});
    const Decoded d = Decode(MakeBmp(spec));
    ASSERT_TRUE(d.image);
    EXPECT_EQ(d.width, width);
    EXPECT_EQ(d.height, 2);
    EXPECT_EQ(d.rgb, Rgb(expected)) << "the file's first row comes first, padding dropped";
  }
}

TEST(BmpDecoder, PalettePicturesExpandThroughTheirColourTable) {
  const std::vector<uint32_t> two = {0x102030, 0xA0B0C0};
  const std::vector<uint32_t> three = {0x112233, 0x445566, 0x778899};
  struct Case {
    const char* name;
    uint32_t bitCount;
    int width, height;
    std::vector<uint32_t> palette;
    // In a BMP header 0 stands for the full table of the bit count, 2 or 16 entries here. A
    // shorter table must give its count: the packed DIB has no pixel offset, so its pixels are
    // found at 40 + 3 * 4 = 52 bytes, after the header and three entries.
    uint32_t usedColours;
    bool fileHeader;
    // The leftmost pixel sits in the highest bits. With 1 bit, 0xB3 0x80 reads 10110011 10, ten
    // pixels, and the six bits left over are ignored; with 4 bits, 0x12 0x30 reads 1, 2, 3 and the
    // last low nibble is unused.
    Bytes pixels;
    std::vector<uint32_t> indices;  // bottom row first
  } cases[] = {
      {"1 bit across a byte boundary", 1, 10, 2, two, 0, true,
       Rows({{0xB3, 0x80}, {0x4C, 0x40}}),
       {1, 0, 1, 1, 0, 0, 1, 1, 1, 0, /**/ 0, 1, 0, 0, 1, 1, 0, 0, 0, 1}},
      {"4 bit, odd width", 4, 3, 2, Palette16(), 0, true,
       Rows({{0x12, 0x30}, {0xF0, 0xA0}}),
       {1, 2, 3, /**/ 15, 0, 10}},
      {"4 bit, width 5", 4, 5, 1, Palette16(), 0, true, Rows({{0x98, 0x76, 0x50}}),
       {9, 8, 7, 6, 5}},
      {"8 bit, short table in a packed DIB", 8, 3, 2, three, 3, false,
       Rows({{2, 0, 1}, {1, 1, 2}}),
       {2, 0, 1, /**/ 1, 1, 2}},
      {"8 bit, index past a short table", 8, 2, 1, three, 3, true, Rows({{7, 1}}),
       {7, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpLayout spec;
    spec.bitCount = c.bitCount;
    spec.width = c.width;
    spec.height = c.height;
    spec.palette = c.palette;
    spec.usedColours = c.usedColours;
    spec.fileHeader = c.fileHeader;
    spec.pixels = c.pixels;
    const Decoded d = Decode(MakeBmp(spec));
    ASSERT_TRUE(d.image);
    // The expected bytes come from the same table the file was given, so index 7 in the
    // three-entry table must come out black rather than as whatever bytes follow the table.
    EXPECT_EQ(d.rgb, Indexed(c.palette, c.indices));
  }
}

TEST(BmpDecoder, SixteenAndThirtyTwoBitPixels) {
  struct Case {
    const char* name;
    uint32_t bitCount;
    int width;
    Bytes pixels;
    // Five-bit channels must be stretched to the full byte, not just shifted: 31 becomes 0xFF
    // where a shift by 3 gives 0xF8, and 0x4210, which holds 16 in each channel, becomes 0x84
    // where the shift gives 0x80. The word 0x8000 has nothing but the ignored top bit and must be
    // black.
    std::vector<uint32_t> expected;
  } cases[] = {
      {"5-5-5, top bit ignored, full intensity stays full", 16, 7,
       Rows({{0xFF, 0x7F, 0x00, 0x00, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x00, 0x80, 0x10, 0x42}}),
       {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0x848484}},
      {"blue, green, red and an ignored byte", 32, 2,
       Rows({{0x30, 0x20, 0x10, 0x55, 0x03, 0x02, 0x01, 0xAA}}),
       {0x102030, 0x010203}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpLayout spec;
    spec.bitCount = c.bitCount;
    spec.width = c.width;
    spec.pixels = c.pixels;
    const Decoded d = Decode(MakeBmp(spec));
    ASSERT_TRUE(d.image);
    EXPECT_EQ(d.rgb, Rgb(c.expected));
  }
}

// Both streams use runs, absolute runs with and without their pad byte, end
// of line, delta and end of bitmap; skipped pixels take colour 0.
TEST(BmpDecoder, RunLengthStreamsWithEveryEscape) {
  // Entry 0 is deliberately not black: skipped pixels must be painted with colour 0, and a picture
  // buffer merely cleared to zero would otherwise look right.
  const std::vector<uint32_t> six = {0x111111, 0xAA0000, 0x00BB00, 0x0000CC, 0xDDDD00, 0x00EEEE};
  struct Case {
    const char* name;
    uint32_t bitCount, compression;
    int width, height;
    std::vector<uint32_t> palette;
    Bytes stream;
    // Rows run from the bottom up. In the RLE8 case the delta starts at column 0 of the third row
    // and lands at column 3 of the fourth, so the third row is colour 0 throughout and the fourth
    // reads 0 0 0 5 5 0.
    std::vector<uint32_t> indices;
  } cases[] = {
      {"RLE8", 8, 1, 6, 4, six,
       {0x03, 0x01,                          // run of 3
        0x00, 0x03, 0x02, 0x03, 0x04, 0x00,  // absolute 3, padded
        0x00, 0x00,                          // end of line
        0x02, 0x02,                          // run of 2
        0x00, 0x04, 0x05, 0x04, 0x03, 0x02,  // absolute 4, no pad
        0x00, 0x00,                          // end of line
        0x00, 0x02, 0x03, 0x01,              // delta 3 right, 1 up
        0x02, 0x05,                          // run of 2
        0x00, 0x01},                         // end of bitmap
       {1, 1, 1, 2, 3, 4, /**/ 2, 2, 5, 4, 3, 2, /**/ 0, 0, 0, 0, 0, 0, /**/ 0, 0, 0, 5, 5, 0}},
      {"RLE4", 4, 2, 7, 3, Palette16(),
       {0x00, 0x05, 0x34, 0x56, 0x70, 0x00,  // absolute 5 (3 bytes), padded
        0x02, 0x89,                          // run of 2, alternating nibbles
        0x00, 0x00,                          // end of line
        0x00, 0x02, 0x01, 0x00,              // delta 1 right
        0x03, 0xAB,                          // run of 3
        0x00, 0x00,                          // end of line
        0x00, 0x03, 0xC1, 0x20,              // absolute 3 (2 bytes), no pad
        0x00, 0x01},                         // end of bitmap
       {3, 4, 5, 6, 7, 8, 9, /**/ 0, 10, 11, 10, 0, 0, 0, /**/ 12, 1, 2, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpLayout spec;
    spec.bitCount = c.bitCount;
    spec.compression = c.compression;
    spec.width = c.width;
    spec.height = c.height;
    spec.palette = c.palette;
    // The RLE8 table has six entries, and a count of 0 would declare 256 of them for an 8-bit
    // picture, far more than the file holds.
    spec.usedColours = uint32_t(c.palette.size());
    spec.pixels = c.stream;
    const Decoded d = Decode(MakeBmp(spec));
    ASSERT_TRUE(d.image) << int(d.status);
    EXPECT_EQ(d.rgb, Indexed(c.palette, c.indices));
  }
}

TEST(BmpDecoder, OsTwoFilesDecodeLikeTheirWindowsTwins) {
  struct Case {
    const char* name;
    uint32_t bitCount;
    int width, height;
    std::vector<uint32_t> palette;
    Bytes pixels;
  } cases[] = {
      {"24 bit", 24, 3, 2, {}, Rows({{1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}})},
      {"8 bit", 8, 3, 2, Palette256(), Rows({{0, 128, 255}, {7, 77, 177}})},
      {"1 bit", 1, 9, 1, {0xFF0000, 0x0000FF}, Rows({{0xA5, 0x80}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpLayout spec;
    spec.bitCount = c.bitCount;
    spec.width = c.width;
    spec.height = c.height;
    spec.palette = c.palette;
    spec.pixels = c.pixels;
    const Decoded windows = Decode(MakeBmp(spec));
    // Only the header size changes, yet MakeBmp then writes 16-bit sides and three-byte colour
    // entries, and drops the compression and colour count fields. For the 1-bit case the pixels
    // move from offset 14 + 40 + 8 = 62 to 14 + 12 + 6 = 32. With no count field the table must be
    // full, which is why the 8-bit case uses all 256 entries.
    spec.headerSize = 12;
    const Decoded os2 = Decode(MakeBmp(spec));
    ASSERT_TRUE(windows.image);
    ASSERT_TRUE(os2.image);
    EXPECT_EQ(os2.width, windows.width);
    EXPECT_EQ(os2.height, windows.height);
    EXPECT_EQ(os2.rgb, windows.rgb);
  }
}

// The same 4-bit picture as a file, a packed DIB, a file whose pixel offset
// leaves a gap, and a top-down file: one result.
TEST(BmpDecoder, FileLayoutsDoNotChangeThePicture) {
  BmpLayout base;
  base.bitCount = 4;
  base.width = 3;
  base.height = 3;
  base.palette = Palette16();
  base.pixels = Rows({{0x12, 0x30}, {0x45, 0x60}, {0x78, 0x90}});
  const Bytes expected = Indexed(Palette16(), {1, 2, 3, 4, 5, 6, 7, 8, 9});

  BmpLayout packed = base;
  // Without the file header there is no stored offset, so the pixels have to be found from the
  // header and table sizes: 40 + 16 * 4 = 104.
  packed.fileHeader = false;
  BmpLayout gap = base;
  // The stored offset becomes 14 + 104 + 6 = 124. A decoder that worked out the position from the
  // table instead would start at 118 and read 0xEE filler as pixels.
  gap.gap = 6;
  BmpLayout topDown = base;
  // A negative height means the file's first row is the top one, so the rows are listed in reverse
  // here. The decoder must turn them back to bottom-up order and report the height as 3.
  topDown.height = -3;
  topDown.pixels = Rows({{0x78, 0x90}, {0x45, 0x60}, {0x12, 0x30}});

  const std::pair<const char*, BmpLayout> layouts[] = {
      {"file", base}, {"packed DIB", packed}, {"gap before the pixels", gap}, {"top-down", topDown}};
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.first);
    const Decoded d = Decode(MakeBmp(layout.second));
    ASSERT_TRUE(d.image);
    EXPECT_EQ(d.width, 3);
    EXPECT_EQ(d.height, 3);
    EXPECT_EQ(d.rgb, expected);
  }
}

// A valid 2x2 24-bit file, and an 8-bit RLE one of 4x2, to break in one place each.
Bytes Good24() {
  // The file is 70 bytes: 14 of file header, 40 of header, and two rows of 6 bytes padded to 8.
  // The cases that cut its end rely on the last 2 bytes being padding.
  BmpLayout spec;
  spec.width = 2;
  spec.height = 2;
  spec.pixels = Rows({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
  return MakeBmp(spec);
}

// The two-entry table is matched by usedColours, so the stream starts at offset 62. The width
// stays 4, which the streams in the cases are counted against; a negative height asks for a
// top-down picture.
Bytes Rle8(const Bytes& stream, int32_t height = 2) {
  BmpLayout spec;
  spec.bitCount = 8;
  spec.compression = 1;
  spec.width = 4;
  spec.height = height;
  spec.palette = {0x000000, 0xFFFFFF};
  spec.usedColours = 2;
  spec.pixels = stream;
  return MakeBmp(spec);
}

// Works on its own copy, so calls can be nested to change two fields and the original stays good.
// Numbers are little-endian and bytes not given keep their value: {0, 0x40} at 18 makes the width
// 0x4000 = 16384. A position past the end throws from at() instead of writing outside the file.
Bytes With(Bytes file, size_t at, std::initializer_list<unsigned char> bytes) {
  for (unsigned char b : bytes) file.at(at++) = b;
  return file;
}

// For any size but 12, MakeBmp writes the 40-byte fields and fills up with zeros to the size
// declared. Sizes 64, 108 and 124 are therefore complete headers, refused for their kind and not
// for missing bytes; size 0 leaves the 40-byte layout with a false size in front.
Bytes Header(uint32_t headerSize) {
  BmpLayout spec;
  spec.headerSize = headerSize;
  spec.pixels = Rows({{1, 2, 3}});
  return MakeBmp(spec);
}

// The size must not exceed the file's, because resize would then append zeros instead of cutting.
Bytes Truncated(Bytes file, size_t size) {
  file.resize(size);
  return file;
}

// Offsets in a file with a 40-byte header: width 18, height 22, bit count 28,
// compression 30, used colours 46; the pixel offset is at 10.
TEST(BmpDecoder, BadFilesAreRefusedWithTheirStatus) {
  const BmpStatus unknown = BmpStatus::UnknownFormat;
  const BmpStatus conversion = BmpStatus::ConversionError;
  const Bytes good = Good24();
  // The cases sit just past their limits. Cutting 3 bytes takes the 2 padding bytes and one real
  // one. Height 0x80000000 is the lowest 32-bit value, whose negation does not fit in 32 bits, so
  // it must be caught before its sign is dropped. In the RLE cases the picture has two rows: two
  // ends of line may leave the position just past the last row, but a third one, or a run drawn
  // there, is refused.
  struct Case {
    const char* name;
    Bytes file;
    BmpStatus status;
    ImageReason reason;  // what the decoder says underneath
  } cases[] = {
      {"108-byte header", Header(108), unknown, ImageReason::BmpUnknownHeader},
      {"124-byte header", Header(124), unknown, ImageReason::BmpUnknownHeader},
      {"64-byte header", Header(64), unknown, ImageReason::BmpUnknownHeader},
      {"header size 0", Header(0), unknown, ImageReason::BmpUnknownHeader},
      {"a JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00}, unknown, ImageReason::BmpUnknownHeader},
      {"a PNG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R'}, unknown, ImageReason::BmpUnknownHeader},
      {"three bytes", {0x28, 0, 0}, unknown, ImageReason::BmpUnknownHeader},
      {"a file header and nothing else", Truncated(good, 14), unknown, ImageReason::BmpUnknownHeader},
      {"a header cut short", Truncated(good, 14 + 20), conversion, ImageReason::BmpHeaderCut},
      {"2 bits per pixel", With(good, 28, {2, 0}), conversion, ImageReason::BmpBitCount},
      {"0 bits per pixel", With(good, 28, {0, 0}), conversion, ImageReason::BmpBitCount},
      {"48 bits per pixel", With(good, 28, {48, 0}), conversion, ImageReason::BmpBitCount},
      {"bit fields", With(With(good, 28, {32, 0}), 30, {3}), conversion, ImageReason::BmpBitFields},
      {"embedded JPEG", With(good, 30, {4}), conversion, ImageReason::BmpHoldsJpeg},
      {"embedded PNG", With(good, 30, {5}), conversion, ImageReason::BmpHoldsPng},
      {"compression 6", With(good, 30, {6}), conversion, ImageReason::BmpCompression},
      {"RLE8 at 24 bits", With(good, 30, {1}), conversion, ImageReason::BmpRleMismatch},
      {"RLE4 at 8 bits", With(Rle8({0x00, 0x01}), 30, {2}), conversion, ImageReason::BmpRleMismatch},
      {"width 0", With(good, 18, {0, 0, 0, 0}), conversion, ImageReason::BmpZeroSide},
      {"negative width", With(good, 18, {0xFF, 0xFF, 0xFF, 0xFF}), conversion, ImageReason::BmpZeroSide},
      {"height 0", With(good, 22, {0, 0, 0, 0}), conversion, ImageReason::BmpZeroSide},
      {"width 16385", With(good, 18, {0x01, 0x40, 0, 0}), conversion, ImageReason::BmpTooLarge},
      {"height 16385", With(good, 22, {0x01, 0x40, 0, 0}), conversion, ImageReason::BmpTooLarge},
      {"height -16385", With(good, 22, {0xFF, 0xBF, 0xFF, 0xFF}), conversion, ImageReason::BmpTooLarge},
      {"lowest height", With(good, 22, {0, 0, 0, 0x80}), conversion, ImageReason::BmpTooLarge},
      {"16384 square with 16 bytes of pixels", With(With(good, 18, {0, 0x40}), 22, {0, 0x40}), conversion, ImageReason::BmpTooLarge},
      {"pixels one byte short", Truncated(good, good.size() - 3), conversion, ImageReason::BmpTruncated},
      {"pixel offset past the end", With(good, 10, {0xFF, 0, 0, 0}), conversion, ImageReason::BmpTruncated},
      {"pixel offset inside the header", With(good, 10, {20, 0, 0, 0}), conversion, ImageReason::BmpTruncated},
      {"colour table past the end", With(good, 46, {0xFF, 0xFF, 0xFF, 0xFF}), conversion, ImageReason::BmpTruncated},
      {"RLE absolute run past the data", Rle8({0x00, 0x04, 1, 1}), conversion, ImageReason::BmpTruncated},
      {"RLE delta past the picture", Rle8({0x00, 0x02, 0x00, 0x03, 0x00, 0x01}), conversion, ImageReason::BmpTruncated},
      {"RLE end of line past the picture", Rle8({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}), conversion, ImageReason::BmpTruncated},
      {"RLE run after the last row", Rle8({0x00, 0x00, 0x00, 0x00, 0x01, 0x01}), conversion, ImageReason::BmpTruncated},
      {"RLE stream that stops mid-picture", Rle8({0x04, 0x01, 0x00, 0x00}), conversion, ImageReason::BmpTruncated},
      {"RLE stream that stops inside a delta", Rle8({0x00, 0x02, 0x01}), conversion, ImageReason::BmpTruncated},
      {"RLE top-down", Rle8({0x00, 0x01}, -2), conversion, ImageReason::BmpRleTopDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = Decode(c.file);
    EXPECT_FALSE(d.image);
    EXPECT_EQ(int(d.status), int(c.status));
    // Starts as Ok, which no case expects, so a decoder that refuses without giving a reason fails
    // the comparison below.
    ImageReason reason = ImageReason::Ok;
    RgbImage* image =
        DecodeBmpPicture(c.file.data(), c.file.size(), c.file.size(), kMaxPictureBytes, &reason, nullptr);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(int(reason), int(c.reason));
    // Ties the two entry points together: the finer reason must map back to the very status that
    // DecodeBmp gave for the same bytes.
    EXPECT_EQ(int(BmpStatusFor(reason)), int(c.status));
  }
}

// The caller's byte limit and the file's size decide as well, and what the
// headers said comes back with the reason.
TEST(BmpDecoder, LimitAndFileSizeAreTheCallersAndTheFactsComeBack) {
  const Bytes good = Good24();  // 2 x 2 pixels: 12 bytes of RGB
  ImageReason reason = ImageReason::Ok;
  BmpFacts facts;
  // The second argument is the number of bytes in memory, the third the size of the whole file,
  // and the fourth caps the decoded picture. A limit of 11 is one byte below the 12 needed and 12
  // itself is accepted, so the limit is inclusive. The facts must be filled in even though the
  // picture is refused.
  RgbImage* image = DecodeBmpPicture(good.data(), good.size(), good.size(), 11, &reason, &facts);
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(int(reason), int(ImageReason::BmpTooLarge));
  EXPECT_TRUE(facts.signature);
  EXPECT_EQ(facts.headerSize, 40u);
  EXPECT_EQ(facts.bitCount, 24u);

  image = DecodeBmpPicture(good.data(), good.size(), good.size(), 12, &reason, &facts);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(int(reason), int(ImageReason::Ok));
  std::free(image->data);
  std::free(image);

  // Only the head of a huge file is read: a whole picture in it does not save it.
  image = DecodeBmpPicture(good.data(), good.size(), kMaxBmpFileBytes + 1, kMaxPictureBytes, &reason,
                           &facts);
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(int(reason), int(ImageReason::BmpFileTooLarge));
  // ...but a header that is wrong in itself says so first.
  const Bytes sevenBits = With(good, 28, {7, 0});
  // Both faults are present, bit count 7 and a file over the size limit, and the expected reason
  // fixes the order of the checks: header fields first, file size after.
  DecodeBmpPicture(sevenBits.data(), sevenBits.size(), kMaxBmpFileBytes + 1, kMaxPictureBytes, &reason,
                   &facts);
  EXPECT_EQ(int(reason), int(ImageReason::BmpBitCount));
  EXPECT_EQ(facts.bitCount, 7u);
}

// The one table of boxes: every reason's text and caption for each loader.
TEST(ImageMessages, EachReasonShowsTheBoxThePlayerHasAlwaysSeen) {
  const std::string conversion = "Image file conversion error.";
  const std::string jpeg = "Error loading jpg file.";
  struct Case {
    // Only running out of memory reads the same in both loaders; the JPEG side answers everything
    // else with one text. The captions differ in case, "Error" against "ERROR", and the
    // cannot-open text ends in a newline, so the comparisons are exact.
    ImageReason reason;
    std::string bmpText;
    std::string jpegText;
  } cases[] = {
      {ImageReason::CannotOpen, "Failed to open DIB file data/textures/A.BMP.\n", jpeg},
      {ImageReason::OutOfMemory, "Out of memory.", "Out of memory."},
      {ImageReason::BmpUnknownHeader, "Unknown DIB file format.", jpeg},
      {ImageReason::BmpHeaderCut, conversion, jpeg},
      {ImageReason::BmpZeroSide, conversion, jpeg},
      {ImageReason::BmpTooLarge, conversion, jpeg},
      {ImageReason::BmpBitCount, conversion, jpeg},
      {ImageReason::BmpRleMismatch, conversion, jpeg},
      {ImageReason::BmpRleTopDown, conversion, jpeg},
      {ImageReason::BmpBitFields, conversion, jpeg},
      {ImageReason::BmpHoldsJpeg, conversion, jpeg},
      {ImageReason::BmpHoldsPng, conversion, jpeg},
      {ImageReason::BmpCompression, conversion, jpeg},
      {ImageReason::BmpFileTooLarge, conversion, jpeg},
      {ImageReason::BmpTruncated, conversion, jpeg},
      {ImageReason::JpegUndecodable, conversion, jpeg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.reason));
    const ImageMessage bmp = ImageMessageFor(ImageDecoder::Bmp, c.reason, "data/textures/A.BMP");
    EXPECT_EQ(bmp.text, c.bmpText);
    EXPECT_STREQ(bmp.caption, "Error");
    const ImageMessage jpg = ImageMessageFor(ImageDecoder::Jpeg, c.reason, "data/textures/A.BMP");
    EXPECT_EQ(jpg.text, c.jpegText);
    EXPECT_STREQ(jpg.caption, "ERROR");
  }
}

// What common writers produce: the last row's padding left out, no end of
// bitmap after the last row, runs that go on into the row's padding (their
// extra pixels are dropped).
TEST(BmpDecoder, ToleratesWhatCommonWritersProduce) {
  const uint32_t W = 0xFFFFFF;
  const Bytes good = Good24();
  const Decoded full = Decode(good);
  // Drops exactly the 2 padding bytes of the last row, leaving 68. One byte more would lose part
  // of a pixel, which the refusal test covers.
  const Decoded noPadding = Decode(Truncated(good, good.size() - 2));
  ASSERT_TRUE(noPadding.image);
  EXPECT_EQ(noPadding.rgb, full.rgb);

  struct Case {
    const char* name;
    Bytes stream;  // 4 by 2 pixels, colour 1 white
    // Pixels past column 3 are dropped and never wrap into the next row. In "run into the padding"
    // three pixels of colour 0 are followed by a run of 5 from column 3: one is drawn, four
    // vanish, and the next row starts only at the end of line. The absolute run still consumes its
    // five indices and pad byte, or the following escape would be misread.
    std::vector<uint32_t> expected;
  } cases[] = {
      {"no end of bitmap", {0x04, 0x01, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00},
       {W, W, W, W, W, W, 0, 0}},
      {"run into the padding", {0x03, 0x00, 0x05, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01},
       {0, 0, 0, W, W, 0, 0, 0}},
      {"absolute run into the padding", {0x01, 0x01, 0x00, 0x05, 0, 1, 0, 1, 1, 0, 0x00, 0x01},
       {W, 0, W, 0, 0, 0, 0, 0}},
      {"delta into the padding", {0x00, 0x02, 0x06, 0x00, 0x02, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01},
       {0, 0, 0, 0, W, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = Decode(Rle8(c.stream));
    ASSERT_TRUE(d.image) << int(d.status);
    EXPECT_EQ(d.rgb, Rgb(c.expected));
  }
}

// An allocator that fails its n-th call (counting from 1) and counts calls.
int g_allocCalls = 0;
// The count is at least 1 when it is compared, so 0 never matches and means that no call fails.
int g_failAt = 0;
void* FailingAlloc(size_t size) {
  ++g_allocCalls;
  // Memory comes from malloc because the tests and Decode give pictures back with std::free.
  return g_allocCalls == g_failAt ? nullptr : std::malloc(size);
}

class ImageAllocation : public ::testing::Test {
 protected:
  void SetUp() override {
    g_allocCalls = 0;
    g_failAt = 0;
    // The allocator is shared by the whole process, so the one in place is kept and put back in
    // TearDown; otherwise later tests would go on allocating through these counters.
    previous_ = SetImageAllocator(FailingAlloc);
  }
  void TearDown() override { SetImageAllocator(previous_); }
  ImageAllocator previous_ = nullptr;
};

TEST_F(ImageAllocation, DecoderReportsOutOfMemoryWithoutLeaking) {
  // A decode makes at least two allocations. Failing the second is the harder path: the first
  // block is already held, and since no image is returned Decode has nothing to free, so the
  // decoder must release it itself.
  for (int failAt : {1, 2}) {
    SCOPED_TRACE("failing allocation " + std::to_string(failAt));
    // The count must restart for each round, or the calls of the previous decode would shift which
    // allocation fails.
    g_allocCalls = 0;
    g_failAt = failAt;
    const Decoded d = Decode(Good24());
    EXPECT_FALSE(d.image);
    EXPECT_EQ(int(d.status), int(BmpStatus::OutOfMemory));
  }
}

// A run-length file of about a kilobyte: a full palette, then only the end
// of the picture. Its declared size is all it would cost.
Bytes TinyRle8(int32_t width, int32_t height) {
  // The file is 14 + 40 + 256 * 4 + 2 = 1080 bytes whatever sides it declares. A stream that ends
  // at once is valid, so a missing-data check cannot refuse it and the declared size has to.
  BmpLayout spec;
  spec.bitCount = 8;
  spec.compression = 1;
  spec.width = width;
  spec.height = height;
  spec.palette.assign(256, 0x808080);
  spec.pixels = {0x00, 0x01};
  return MakeBmp(spec);
}

TEST_F(ImageAllocation, HugeHeadersAreRefusedBeforeAnythingIsAllocated) {
  // The pixel limit named here is 8192 x 8192 = 67,108,864. The last two cases pass it by one
  // column (8193 x 8192) and by one row of 16384 (16384 x 4097), while neither has a side over
  // 16384, so the product has to be checked as well as the sides.
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"16384 square, 24 bits, 16 bytes of pixels", With(With(Good24(), 18, {0, 0x40}), 22, {0, 0x40})},
      {"16384 square RLE8 of 1 KB", TinyRle8(16384, 16384)},
      {"8193 x 8192 RLE8, one column over the pixel limit", TinyRle8(8193, 8192)},
      {"16384 x 4097 RLE8, long sides and too many pixels", TinyRle8(16384, 4097)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_allocCalls = 0;
    const Decoded d = Decode(c.file);
    EXPECT_EQ(int(d.status), int(BmpStatus::ConversionError));
    // A zero count shows that the refusal came before the first request for memory, not after a
    // large one that happened to succeed.
    EXPECT_EQ(g_allocCalls, 0);
  }
  // Within the limit the same kind of file is a picture.
  const Decoded small = Decode(TinyRle8(64, 32));
  EXPECT_TRUE(small.image);
}

// LoadDibImage: what the player sees for each kind of file.
class DibFile : public ImageAllocation {
 protected:
  void SetUp() override {
    // Overriding SetUp replaces the base version, so it has to be called by hand. Without it the
    // inherited TearDown would install a null allocator, as previous_ would never have been set.
    ImageAllocation::SetUp();
    vt::ResetGameState();
    dir_ = vt::MakeScratchDir("bmp_decoder");
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

TEST_F(DibFile, EachFailureShowsItsMessage) {
  BmpLayout good;
  good.pixels = Rows({{1, 2, 3}});
  const Bytes goodFile = MakeBmp(good);
  vt::WriteFile(Path("empty.bmp"), "");
  // The length is given because the bytes contain a zero, where a plain C string would end after
  // four bytes.
  vt::WriteFile(Path("photo.bmp"), std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10));
  // The 1 x 1 picture is 58 bytes, 54 of headers and one padded row of 4, so this leaves whole
  // headers and no pixels.
  vt::WriteFile(Path("cut.bmp"), std::string(goodFile.begin(), goodFile.end() - 4));
  vt::WriteFile(Path("good.bmp"), std::string(goodFile.begin(), goodFile.end()));
  struct Case {
    std::string path;
    // Loading a file allocates for its bytes first and then for the decoder's two requests, so 3
    // here is the second failure that the in-memory test provokes.
    int failAt;  // allocation to fail, 0 for none
    std::string message;
  } cases[] = {
      {Path("missing.bmp"), 0, "Failed to open DIB file " + Path("missing.bmp") + ".\n"},
      {dir_, 0, "Failed to open DIB file " + dir_ + ".\n"},
      {Path("empty.bmp"), 0, "Failed to open DIB file " + Path("empty.bmp") + ".\n"},
      {Path("photo.bmp"), 0, "Unknown DIB file format."},
      {Path("cut.bmp"), 0, "Image file conversion error."},
      {Path("good.bmp"), 1, "Out of memory."},  // the file's bytes
      {Path("good.bmp"), 3, "Out of memory."},  // the picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " failing allocation " + std::to_string(c.failAt));
    // Cleared for each case so that a log of size 1 means this load showed exactly one box, and so
    // that log[0] belongs to it.
    vl::ClearMessageBoxLog();
    g_allocCalls = 0;
    g_failAt = c.failAt;
    EXPECT_EQ(LoadDibImage(c.path.c_str()), nullptr);
    const auto& log = vl::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, c.message);
    EXPECT_EQ(log[0].caption, "Error");
    EXPECT_EQ(log[0].type, UINT(MB_OK));
    EXPECT_EQ(log[0].owner, GetFocus());
  }
}

TEST_F(DibFile, AGoodFileLoadsSilently) {
  BmpLayout spec;
  spec.width = 2;
  spec.pixels = Rows({{0x30, 0x20, 0x10, 0x60, 0x50, 0x40}});
  const Bytes file = MakeBmp(spec);
  // A BMP under a .jpg name must load: LoadDibImage goes by the content and not by the extension.
  vt::WriteFile(Path("two.jpg"), std::string(file.begin(), file.end()));
  RgbImage* image = LoadDibImage(Path("two.jpg").c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 1);
  EXPECT_EQ(Bytes(image->data, image->data + 6), Rgb({0x102030, 0x405060}));
  // The caller owns what LoadDibImage returns and frees the data before the image, since the
  // pointer to the data is stored in the image.
  std::free(image->data);
  std::free(image);
  EXPECT_TRUE(vl::MessageBoxLog().empty());
}

}  // namespace
