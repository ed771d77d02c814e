// Our BMP/DIB decoder, used on every platform: bytes in, packed RGB out,
// bottom row first. LoadDibImage is the file-level loader with the messages.
#ifndef VELLAMOR_WORLD_BMP_DECODER_H
#define VELLAMOR_WORLD_BMP_DECODER_H

#include <cstddef>
#include <cstdint>

#include "world/image_limits.h"
#include "world/image_types.h"

// Larger sides are refused before anything is allocated, whatever the pixel
// limit allows: a texture never needs more, and it keeps width * height * 3
// well inside 32 bits.
const uint32_t kMaxBmpSide = 16384;

// The largest file a picture within kMaxPicturePixels needs (32 bits a
// pixel, with room for headers and a colour table). Of a larger file only
// the first kBmpHeadBytes are read: enough to tell a BMP, refused for its
// size, from anything else.
const uint64_t kMaxBmpFileBytes = kMaxPicturePixels * 4 + (uint64_t(1) << 20);
const size_t kBmpHeadBytes = 64;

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

// How much of a file of `fileSize` bytes the decoder reads: all of it, or
// only its head when it is larger than kMaxBmpFileBytes.
size_t BmpBytesToRead(uint64_t fileSize);

// DecodeBmp on what was read of a file of `fileSize` bytes: a file too large
// for any picture is a ConversionError, unless its header is of a size the
// decoder does not know (then UnknownFormat, so it may still be a JPEG).
RgbImage* DecodeBmpFile(const unsigned char* bytes, size_t size, uint64_t fileSize, BmpStatus* status);

// Reads and decodes the file at `path`, showing the decoder's message box
// (caption "Error") on failure.
RgbImage* LoadDibImage(const char* path);

#endif  // VELLAMOR_WORLD_BMP_DECODER_H
