// Limits every decoder enforces before it allocates a picture: a texture
// file of a few bytes can declare any size, and a world must never cost more
// memory than a picture the game can use.
#ifndef VELLAMOR_WORLD_IMAGE_LIMITS_H
#define VELLAMOR_WORLD_IMAGE_LIMITS_H

#include <cstdint>

// 2^26 pixels, for example 8192 x 8192: 192 MB as RGB, about 256 MB as a
// mipmapped texture.
const uint64_t kMaxPicturePixels = uint64_t(1) << 26;

// Scans a progressive JPEG may have, as libjpeg-turbo suggests; ordinary
// encoders write about ten. A scan costs a pass over every block of its
// components even when its data is empty, so a small file of empty scans
// over a large picture is bounded by its blocks as well: at most 32 passes
// over one component of the largest picture, a few tenths of a second.
const int kMaxJpegScans = 500;
const uint64_t kMaxJpegScanBlocks = 32 * (kMaxPicturePixels / 64);

// Bytes of RGB a picture may decode to when only the pixel limit holds. The
// texture registry passes the decoders less, what its budget has left, so a
// picture past the budget is refused before it is allocated.
const uint64_t kMaxPictureBytes = kMaxPicturePixels * 3;

inline bool PictureSizeAllowed(uint64_t width, uint64_t height, uint64_t byteLimit = kMaxPictureBytes) {
  return width > 0 && height > 0 && width <= kMaxPicturePixels && height <= kMaxPicturePixels &&
         width * height <= kMaxPicturePixels && width * height * 3 <= byteLimit;
}

#endif  // VELLAMOR_WORLD_IMAGE_LIMITS_H
