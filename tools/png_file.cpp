// The one place stb's PNG writer is compiled in.
#include "tools/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

bool WritePng(const std::string& path, int width, int height, const unsigned char* rgb) {
  if (width <= 0 || height <= 0 || rgb == nullptr) return false;
  return stbi_write_png(path.c_str(), width, height, 3, rgb, width * 3) != 0;
}
