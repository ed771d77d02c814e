// Decoded pictures: packed 8-bit RGB, rows without padding, bottom row first.
#ifndef VELLAMOR_WORLD_IMAGE_TYPES_H
#define VELLAMOR_WORLD_IMAGE_TYPES_H

#include <cstdint>

// What the BMP decoder delivers; `data` holds width * height * 3 bytes.
struct RgbImage {
  int32_t width;   // pixels
  int32_t height;  // rows
  unsigned char* data;
};

// What the JPEG decoder delivers; `data` holds rowBytes * height bytes.
struct JpegImage {
  int32_t rowBytes;  // width * 3: every file is delivered as RGB
  int32_t width;     // pixels
  int32_t height;    // rows
  unsigned char* data;
};

#endif  // VELLAMOR_WORLD_IMAGE_TYPES_H
