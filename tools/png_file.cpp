// The one place stb's PNG reader and writer are compiled in.
#include "tools/png_file.h"

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

bool WritePng(const std::string& path, int width, int height, const unsigned char* rgb) {
  if (width <= 0 || height <= 0 || rgb == nullptr) return false;
  return stbi_write_png(path.c_str(), width, height, 3, rgb, width * 3) != 0;
}

bool LooksLikePng(const std::string& bytes) {
  return bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
}

bool ReadPng(const std::string& bytes, int* width, int* height, std::vector<unsigned char>* rgb) {
  if (!LooksLikePng(bytes) || bytes.size() > size_t(1) << 30) return false;
  int channels = 0;
  unsigned char* pixels =
      stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                            width, height, &channels, 3);
  if (pixels == nullptr) return false;
  rgb->assign(pixels, pixels + size_t(*width) * size_t(*height) * 3);
  stbi_image_free(pixels);
  return true;
}
