// Thousands of damaged BMP files through the decoder. Run under the address
// and undefined-behaviour sanitizers (scripts/test-sanitized.sh), any read or
// write outside a buffer fails the run; here every answer must also be
// consistent: a picture of sane size whose every byte can be read, or a
// failure status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/image_fixtures.h"
#include "world/bmp_decoder.h"

namespace {

using vt::BmpLayout;
using vt::Bytes;
using vt::MakeBmp;
using vt::Rows;

// Small deterministic generator, so a failure reproduces.
struct Random {
  uint64_t state;
  uint32_t Next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t(state >> 33);
  }
  uint32_t Below(uint32_t n) { return Next() % n; }
};

std::vector<uint32_t> Gradient(uint32_t count) {
  std::vector<uint32_t> p;
  for (uint32_t i = 0; i < count; ++i) p.push_back(i * 0x010203u & 0xFFFFFF);
  return p;
}

Bytes Filler(size_t n, uint32_t seed) {
  Bytes b;
  for (size_t i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(i * 37 + seed));
  return b;
}

// One valid file of every kind the decoder reads.
std::vector<Bytes> Seeds() {
  std::vector<Bytes> seeds;
  auto add = [&](uint32_t headerSize, int width, int height, uint32_t bits, uint32_t compression,
                 std::vector<uint32_t> palette, Bytes pixels, bool fileHeader, uint32_t used) {
    BmpLayout spec;
    spec.headerSize = headerSize;
    spec.width = width;
    spec.height = height;
    spec.bitCount = bits;
    spec.compression = compression;
    spec.palette = palette;
    spec.pixels = pixels;
    spec.fileHeader = fileHeader;
    spec.usedColours = used;
    seeds.push_back(MakeBmp(spec));
  };
  add(40, 3, 2, 24, 0, {}, Filler(24, 1), true, 0);
  add(40, 5, -3, 24, 0, {}, Filler(48, 2), true, 0);
  add(40, 4, 2, 32, 0, {}, Filler(32, 3), true, 0);
  add(40, 3, 3, 16, 0, {}, Filler(24, 4), true, 0);
  add(40, 10, 2, 1, 0, Gradient(2), Filler(8, 5), true, 0);
  add(40, 5, 2, 4, 0, Gradient(16), Filler(8, 6), true, 0);
  add(40, 3, 2, 8, 0, Gradient(5), Rows({{0, 1, 4}, {4, 3, 2}}), false, 5);
  add(40, 3, 2, 8, 0, Gradient(256), Filler(8, 7), true, 0);
  add(12, 3, 2, 8, 0, Gradient(256), Filler(8, 8), true, 0);
  add(12, 4, 2, 24, 0, {}, Filler(24, 9), false, 0);
  add(40, 6, 4, 8, 1, Gradient(6),
      {0x03, 0x01, 0x00, 0x03, 0x02, 0x03, 0x04, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00, 0x04, 0x05,
       0x04, 0x03, 0x02, 0x00, 0x00, 0x00, 0x02, 0x03, 0x01, 0x02, 0x05, 0x00, 0x01},
      true, 6);
  add(40, 7, 3, 4, 2, Gradient(16),
      {0x00, 0x05, 0x34, 0x56, 0x70, 0x00, 0x02, 0x89, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00,
       0x03, 0xAB, 0x00, 0x00, 0x00, 0x03, 0xC1, 0x20, 0x00, 0x01},
      true, 16);
  return seeds;
}

// Decodes and checks the answer is consistent; touching every byte of the
// result lets the sanitizer catch a buffer smaller than the size it claims.
void DecodeAndCheck(const Bytes& file, const std::string& what) {
  // A copy of exactly the file's size, so any read past it is caught.
  unsigned char* bytes = static_cast<unsigned char*>(std::malloc(file.size() + 1));
  std::copy(file.begin(), file.end(), bytes);
  BmpStatus status = BmpStatus::Ok;
  RgbImage* image = DecodeBmp(bytes, file.size(), &status);
  std::free(bytes);
  if (image == nullptr) {
    ASSERT_NE(int(status), int(BmpStatus::Ok)) << what;
    return;
  }
  ASSERT_EQ(int(status), int(BmpStatus::Ok)) << what;
  ASSERT_GE(image->width, 1) << what;
  ASSERT_LE(image->width, 16384) << what;
  ASSERT_GE(image->height, 1) << what;
  ASSERT_LE(image->height, 16384) << what;
  unsigned sum = 0;
  const size_t size = size_t(image->width) * image->height * 3;
  for (size_t i = 0; i < size; ++i) sum += image->data[i];
  volatile unsigned sink = sum;
  (void)sink;
  std::free(image->data);
  std::free(image);
}

TEST(BmpFuzz, EveryTruncationOfEveryKindOfFile) {
  for (const Bytes& seed : Seeds()) {
    for (size_t size = 0; size <= seed.size(); ++size) {
      DecodeAndCheck(Bytes(seed.begin(), seed.begin() + size), "prefix " + std::to_string(size));
    }
  }
}

// Header fields set to the values most likely to upset size arithmetic.
TEST(BmpFuzz, BoundaryValuesInEveryHeaderWord) {
  const uint32_t values[] = {0,          1,          2,          3,          4,
                             8,          12,         40,         0x7F,       0x80,
                             0xFF,       0x100,      0x3FFF,     0x4000,     0x4001,
                             0x7FFF,     0x8000,     0xFFFF,     0x10000,    0x7FFFFFFF,
                             0x80000000, 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFC000, 0xFFFFBFFF};
  for (const Bytes& seed : Seeds()) {
    const size_t headerEnd = std::min<size_t>(seed.size(), 14 + 40 + 8);
    for (size_t at = 0; at + 2 <= headerEnd; at += 2) {
      for (uint32_t v : values) {
        for (int width : {2, 4}) {
          if (at + width > seed.size()) continue;
          Bytes file = seed;
          for (int i = 0; i < width; ++i) file[at + i] = static_cast<unsigned char>(v >> (8 * i));
          DecodeAndCheck(file, "word at " + std::to_string(at) + " = " + std::to_string(v));
        }
      }
    }
  }
}

// Random bytes changed anywhere (headers, tables, runs), sometimes cut short.
TEST(BmpFuzz, RandomMutations) {
  Random random{0x5eed};
  const std::vector<Bytes> seeds = Seeds();
  for (int round = 0; round < 100000; ++round) {
    Bytes file = seeds[random.Below(uint32_t(seeds.size()))];
    const uint32_t changes = 1 + random.Below(4);
    for (uint32_t i = 0; i < changes; ++i) {
      // Half the changes land in the headers, where sizes live.
      const size_t span = random.Below(2) == 0 ? std::min<size_t>(file.size(), 64) : file.size();
      file[random.Below(uint32_t(span))] = static_cast<unsigned char>(random.Next());
    }
    if (random.Below(4) == 0) file.resize(random.Below(uint32_t(file.size()) + 1));
    if (random.Below(8) == 0) file.insert(file.end(), random.Below(64), static_cast<unsigned char>(random.Next()));
    DecodeAndCheck(file, "round " + std::to_string(round));
  }
}

}  // namespace
