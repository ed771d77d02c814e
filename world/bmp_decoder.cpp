// BMP/DIB decoding into packed RGB.
#include "world/bmp_decoder.h"

RgbImage* DecodeBmp(const unsigned char* bytes, size_t size, BmpStatus* status) {
  (void)bytes;
  (void)size;
  if (status) *status = BmpStatus::UnknownFormat;
  return nullptr;
}

RgbImage* LoadDibImage(const char* path) {
  (void)path;
  return nullptr;
}
