// Fuzz target: any bytes through the BMP decoder. A picture it returns must
// be of a size the game accepts, with every byte of it allocated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_fault.h"
#include "world/bmp_decoder.h"
#include "world/image_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BmpStatus status = BmpStatus::Ok;
  RgbImage* image = DecodeBmp(data, size, &status);
  if (image == nullptr) {
    if (status == BmpStatus::Ok) vf::Fault("no picture, yet the status says it decoded");
    return 0;
  }
  if (status != BmpStatus::Ok || image->data == nullptr ||
      !PictureSizeAllowed(image->width > 0 ? uint64_t(image->width) : 0,
                          image->height > 0 ? uint64_t(image->height) : 0)) {
    vf::Fault("decoded picture %d x %d with status %d", image->width, image->height,
              static_cast<int>(status));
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
