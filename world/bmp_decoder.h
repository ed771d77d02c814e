// Our BMP/DIB decoder, used on every platform: bytes in, packed RGB out,
// bottom row first. LoadDibImage is the file-level loader with the messages.
#ifndef VELLAMOR_WORLD_BMP_DECODER_H
#define VELLAMOR_WORLD_BMP_DECODER_H

#include <cstddef>

#include "world/image_types.h"

enum class BmpStatus {
  Ok,
  UnknownFormat,    // header size other than 12 or 40
  ConversionError,  // pixels that cannot be converted, truncated or out of range
  OutOfMemory,
};

// Decodes a BMP file ("BM" header) or a packed DIB held in memory. The result
// and its data are allocated with malloc; null on failure with *status set.
// Reads 12- and 40-byte headers; 1, 4, 8, 16 (5-5-5), 24 and 32 bits per
// pixel; RLE8 and RLE4. Top-down files are turned so the bottom row still
// comes first. Sides above 16384, pictures beyond kMaxPicturePixels and data
// that does not fit the file are a ConversionError, found before anything is
// allocated.
RgbImage* DecodeBmp(const unsigned char* bytes, size_t size, BmpStatus* status);

// Reads and decodes the file at `path`, showing the decoder's message box
// (caption "Error") on failure.
RgbImage* LoadDibImage(const char* path);

#endif  // VELLAMOR_WORLD_BMP_DECODER_H
