// JPEG decoding through libjpeg.
#include "world/jpeg_loader.h"

JpegImage* LoadJpegImage(const char* path) {
  (void)path;
  return nullptr;
}

int DecodeJpeg(jpeg_decompress_struct* cinfo, JpegImage* image) {
  (void)cinfo;
  (void)image;
  return 0;
}
