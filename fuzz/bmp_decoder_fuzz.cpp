// Fuzz target: any bytes through the BMP decoder. A picture it returns must
// be of a size the game accepts, with every byte of it allocated.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "world/bmp_decoder.h"
#include "world/image_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BmpStatus status = BmpStatus::Ok;
  RgbImage* image = DecodeBmp(data, size, &status);
  if (image == nullptr) {
    if (status == BmpStatus::Ok) {
      std::fprintf(stderr, "no picture, yet the status says it decoded\n");
      std::abort();
    }
    return 0;
  }
  if (status != BmpStatus::Ok || image->data == nullptr ||
      !PictureSizeAllowed(image->width > 0 ? uint64_t(image->width) : 0,
                          image->height > 0 ? uint64_t(image->height) : 0)) {
    std::fprintf(stderr, "decoded picture %d x %d with status %d\n", image->width, image->height,
                 static_cast<int>(status));
    std::abort();
  }
  // Every byte read back: a buffer shorter than width * height * 3 is a
  // sanitizer report here.
  const size_t bytes = size_t(image->width) * size_t(image->height) * 3;
  unsigned sum = 0;
  for (size_t i = 0; i < bytes; ++i) sum += image->data[i];
  volatile unsigned sink = sum;
  (void)sink;
  std::free(image->data);
  std::free(image);
  return 0;
}
