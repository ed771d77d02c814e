// Small files that declare large work: the inputs a world folder could use to
// stall or exhaust the game, made on the fly for the suites and benchmarks.
#ifndef VELLAMOR_TESTS_HOSTILE_INPUTS_H
#define VELLAMOR_TESTS_HOSTILE_INPUTS_H

#include <cstdint>

#include "support/image_fixtures.h"

namespace vt {

// A progressive greyscale JPEG of width x height with `scans` scans and no
// entropy data at all: libjpeg reads each missing scan as zeros, a few bytes
// of file for one pass over every block of the picture.
inline Bytes ManyScanJpeg(uint32_t width, uint32_t height, int scans) {
  Bytes out = {0xFF, 0xD8};
  auto segment = [&out](unsigned char marker, const Bytes& body) {
    out.push_back(0xFF);
    out.push_back(marker);
    out.push_back(static_cast<unsigned char>((body.size() + 2) >> 8));
    out.push_back(static_cast<unsigned char>((body.size() + 2) & 0xFF));
    out.insert(out.end(), body.begin(), body.end());
  };
  Bytes quant = {0x00};
  quant.insert(quant.end(), 64, 1);
  segment(0xDB, quant);
  segment(0xC2, {8, static_cast<unsigned char>(height >> 8), static_cast<unsigned char>(height),
                 static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width), 1,
                 1, 0x11, 0});
  // One code each, "0": difference 0 for DC, end of block for AC.
  Bytes dc = {0x00, 1};
  dc.insert(dc.end(), 15, 0);
  dc.push_back(0);
  segment(0xC4, dc);
  Bytes ac = {0x10, 1};
  ac.insert(ac.end(), 15, 0);
  ac.push_back(0);
  segment(0xC4, ac);
  segment(0xDA, {1, 1, 0x00, 0, 0, 0x00});  // the DC scan
  for (int scan = 1; scan < scans; ++scan) segment(0xDA, {1, 1, 0x00, 1, 63, 0x00});
  out.push_back(0xFF);
  out.push_back(0xD9);
  return out;
}

// A run-length 8-bit BMP of width x height whose pixel data is only the end
// of the bitmap: about 1 KB, almost all of it the colour table.
inline Bytes EmptyRle8Bmp(int32_t width, int32_t height) {
  BmpLayout layout;
  layout.width = width;
  layout.height = height;
  layout.bitCount = 8;
  layout.compression = 1;
  layout.palette.assign(256, 0x808080);
  layout.pixels = {0, 1};
  return MakeBmp(layout);
}

}  // namespace vt

#endif  // VELLAMOR_TESTS_HOSTILE_INPUTS_H
