// The one place stb's PNG reader and writer are compiled in.
#include "tools/png_file.h"

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <cstdio>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

// stb's own file writer ignores failed writes; this one counts them.
struct PngOutput {
  FILE* file;
  bool failed;
};

void WriteChunk(void* context, void* data, int size) {
  PngOutput* out = static_cast<PngOutput*>(context);
  if (size > 0 && std::fwrite(data, 1, size_t(size), out->file) != size_t(size)) out->failed = true;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const unsigned char* rgb) {
  if (width <= 0 || height <= 0 || rgb == nullptr) return false;
  PngOutput out = {std::fopen(path.c_str(), "wb"), false};
  if (out.file == nullptr) return false;
  const bool encoded = stbi_write_png_to_func(WriteChunk, &out, width, height, 3, rgb, width * 3) != 0;
  // A full disk may only show when the buffered bytes go out at the close.
  const bool flushed = std::fflush(out.file) == 0 && std::ferror(out.file) == 0;
  const bool closed = std::fclose(out.file) == 0;
  return encoded && !out.failed && flushed && closed;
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
