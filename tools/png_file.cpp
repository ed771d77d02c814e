// The one place stb's PNG writer is compiled in.
#include "tools/png_file.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

bool WritePng(const std::string& path, int width, int height, const unsigned char* rgb) {
  if (width <= 0 || height <= 0 || rgb == nullptr) return false;
  return stbi_write_png(path.c_str(), width, height, 3, rgb, width * 3) != 0;
}
