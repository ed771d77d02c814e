// Why a texture file did not decode, in the detail the decoders find it, and
// the one table from a reason to the message box the game shows for it. The
// decoders say a reason and show nothing; LoadDibImage and LoadJpegImage
// show the table's box, and the tools quote the same table.
#ifndef VELLAMOR_WORLD_IMAGE_REASON_H
#define VELLAMOR_WORLD_IMAGE_REASON_H

#include <cstdint>
#include <string>

enum class ImageReason {
  Ok,
  CannotOpen,        // missing, not a regular file, unreadable or empty
  OutOfMemory,
  BmpUnknownHeader,  // no header the BMP decoder knows (it may be a JPEG)
  BmpHeaderCut,      // a known header that the file ends inside
  BmpZeroSide,       // a width or height of 0 or less
  BmpTooLarge,       // beyond kMaxBmpSide a side or the picture limit
  BmpBitCount,       // bits per pixel other than 1, 4, 8, 16, 24, 32
  BmpRleMismatch,    // RLE8 without 8 bits per pixel, RLE4 without 4
  BmpRleTopDown,     // run-length data is bottom-up by definition
  BmpBitFields,      // compression 3
  BmpHoldsJpeg,      // compression 4
  BmpHoldsPng,       // compression 5
  BmpCompression,    // any other compression
  BmpFileTooLarge,   // a file larger than any picture the game takes
  BmpTruncated,      // colour table, pixel offset or pixels cut short or damaged
  JpegUndecodable,   // libjpeg refused it, or it is beyond the limits
};

// What a BMP's headers said, as far as the decoder read them.
struct BmpFacts {
  bool signature = false;   // the file starts with "BM"
  bool headerRead = false;  // the file reaches the header's size field
  uint32_t headerSize = 0;  // bytes
  int64_t width = 0;        // pixels, as written
  int64_t height = 0;       // rows, as written: negative for top-down
  uint32_t bitCount = 0;
  uint32_t compression = 0;
};

enum class ImageDecoder { Bmp, Jpeg };

// The box `decoder`'s loader shows for `reason` (never called with Ok).
// `path` fills the one text that names the file.
struct ImageMessage {
  std::string text;
  const char* caption;
};
ImageMessage ImageMessageFor(ImageDecoder decoder, ImageReason reason, const char* path);

#endif  // VELLAMOR_WORLD_IMAGE_REASON_H
