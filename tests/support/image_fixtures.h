// Small BMP files put together byte by byte, for the decoder suites.
#ifndef VELLAMOR_TESTS_IMAGE_FIXTURES_H
#define VELLAMOR_TESTS_IMAGE_FIXTURES_H

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vt {

using Bytes = std::vector<unsigned char>;

inline void Put16(Bytes& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back(v >> 8 & 0xFF);
}

inline void Put32(Bytes& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// File rows as given, each padded to a multiple of 4 bytes with `pad`, so
// that padding which leaks into a picture shows.
inline Bytes Rows(std::initializer_list<Bytes> rows, unsigned char pad = 0xEE) {
  Bytes out;
  for (const Bytes& row : rows) {
    out.insert(out.end(), row.begin(), row.end());
    for (size_t n = row.size(); n % 4 != 0; ++n) out.push_back(pad);
  }
  return out;
}

struct BmpLayout {
  uint32_t headerSize = 40;  // 12 (OS/2) or 40 (Windows); others for failures
  int32_t width = 1;
  int32_t height = 1;
  uint32_t bitCount = 24;
  uint32_t compression = 0;
  uint32_t usedColours = 0;       // the 40-byte header's count
  std::vector<uint32_t> palette;  // 0xRRGGBB, written blue, green, red
  Bytes pixels;                   // pixel data exactly as stored
  bool fileHeader = true;         // "BM" header with the pixel offset
  uint32_t gap = 0;               // filler between colour table and pixels
};

inline Bytes MakeBmp(const BmpLayout& spec) {
  Bytes dib;
  Put32(dib, spec.headerSize);
  if (spec.headerSize == 12) {
    Put16(dib, uint32_t(spec.width));
    Put16(dib, uint32_t(spec.height));
    Put16(dib, 1);
    Put16(dib, spec.bitCount);
  } else {
    Put32(dib, uint32_t(spec.width));
    Put32(dib, uint32_t(spec.height));
    Put16(dib, 1);
    Put16(dib, spec.bitCount);
    Put32(dib, spec.compression);
    Put32(dib, uint32_t(spec.pixels.size()));
    Put32(dib, 2835);
    Put32(dib, 2835);
    Put32(dib, spec.usedColours);
    Put32(dib, 0);
    while (dib.size() < spec.headerSize) dib.push_back(0);
  }
  for (uint32_t colour : spec.palette) {
    dib.push_back(colour & 0xFF);
    dib.push_back(colour >> 8 & 0xFF);
    dib.push_back(colour >> 16 & 0xFF);
    if (spec.headerSize != 12) dib.push_back(0);
  }
  Bytes out;
  if (spec.fileHeader) {
    const uint32_t offset = uint32_t(14 + dib.size() + spec.gap);
    out = {'B', 'M'};
    Put32(out, uint32_t(offset + spec.pixels.size()));
    Put32(out, 0);
    Put32(out, offset);
  }
  out.insert(out.end(), dib.begin(), dib.end());
  out.insert(out.end(), spec.gap, 0xEE);
  out.insert(out.end(), spec.pixels.begin(), spec.pixels.end());
  return out;
}

}  // namespace vt

#endif  // VELLAMOR_TESTS_IMAGE_FIXTURES_H
