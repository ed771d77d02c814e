// Our BMP/DIB decoder, used on every platform: bytes in, packed RGB out,
// bottom row first. LoadDibImage is the file-level loader with the messages.
#ifndef VELLAMOR_WORLD_BMP_DECODER_H
#define VELLAMOR_WORLD_BMP_DECODER_H

#include <cstddef>
#include <cstdint>

#include "world/image_limits.h"
#include "world/image_reason.h"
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

// Decodes a BMP file ("BM" header) or a packed DIB held in memory, showing
// nothing. The result and its data are allocated with malloc; null on
// failure with *reason set, and *facts (if given) holds what the headers said.
// Reads 12- and 40-byte headers; 1, 4, 8, 16 (5-5-5), 24 and 32 bits per
// pixel; RLE8 and RLE4. Top-down files are turned so the bottom row still
// comes first. Sides above 16384, pictures beyond kMaxPicturePixels or
// `byteLimit` bytes of RGB, and data that does not fit the file are refused
// before anything is allocated. `bytes` is what was read of a file of
// `fileSize` bytes: a file larger than kMaxBmpFileBytes is refused for its
// size unless its header gives an earlier reason.
RgbImage* DecodeBmpPicture(const unsigned char* bytes, size_t size, uint64_t fileSize,
                           uint64_t byteLimit, ImageReason* reason, BmpFacts* facts);

// How much of a file of `fileSize` bytes the decoder reads: all of it, or
// only its head when it is larger than kMaxBmpFileBytes.
size_t BmpBytesToRead(uint64_t fileSize);

// Reads and decodes the file at `path`, showing nothing.
RgbImage* ReadBmpFile(const char* path, uint64_t byteLimit, ImageReason* reason, BmpFacts* facts);

// The four statuses that the message boxes tell apart.
enum class BmpStatus {
  Ok,
  UnknownFormat,    // header size other than 12 or 40
  ConversionError,  // pixels that cannot be converted, truncated or out of range
  OutOfMemory,
};
BmpStatus BmpStatusFor(ImageReason reason);

// DecodeBmpPicture on a whole file in memory, of any size, within the pixel
// limit alone.
RgbImage* DecodeBmp(const unsigned char* bytes, size_t size, BmpStatus* status);

// DecodeBmpPicture on what was read of a file of `fileSize` bytes, within the
// pixel limit alone.
RgbImage* DecodeBmpFile(const unsigned char* bytes, size_t size, uint64_t fileSize, BmpStatus* status);

// ReadBmpFile, then the box its reason gives (caption "Error") on failure.
RgbImage* LoadDibImage(const char* path, uint64_t byteLimit);
RgbImage* LoadDibImage(const char* path);

#endif  // VELLAMOR_WORLD_BMP_DECODER_H
