// JPEG files made with libjpeg's own compressor, for the suites that decode
// or upload them.
#ifndef VELLAMOR_TESTS_JPEG_FIXTURES_H
#define VELLAMOR_TESTS_JPEG_FIXTURES_H

#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace vt {

// Compresses `pixels` (top row first, `components` bytes a pixel in
// `inSpace`); `setup` may change the compressor's settings. False when the
// file cannot be written.
inline bool WriteJpeg(const std::string& path, int width, int height,
                      const std::vector<unsigned char>& pixels, int components,
                      J_COLOR_SPACE inSpace, void (*setup)(jpeg_compress_struct*) = nullptr,
                      int quality = 90) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = components;
  cinfo.in_color_space = inSpace;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (setup != nullptr) setup(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(
        &pixels[size_t(cinfo.next_scanline) * size_t(width) * size_t(components)]);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(out);
  return true;
}

}  // namespace vt

#endif  // VELLAMOR_TESTS_JPEG_FIXTURES_H
