// Limits every decoder enforces before it allocates a picture: a texture
// file of a few bytes can declare any size, and a world must never cost more
// memory than a picture the game can use.
#ifndef VELLAMOR_WORLD_IMAGE_LIMITS_H
#define VELLAMOR_WORLD_IMAGE_LIMITS_H

#include <cstdint>

// 2^26 pixels, for example 8192 x 8192: 192 MB as RGB, about 256 MB as a
// mipmapped texture.
const uint64_t kMaxPicturePixels = uint64_t(1) << 26;

inline bool PictureSizeAllowed(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxPicturePixels && height <= kMaxPicturePixels &&
         width * height <= kMaxPicturePixels;
}

#endif  // VELLAMOR_WORLD_IMAGE_LIMITS_H
