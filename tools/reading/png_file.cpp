// The one place libpng and stb's PNG writer are compiled in. libpng reports
// errors by longjmp, so the decoding frame holds only plain pointers: nothing
// whose destructor a longjmp would skip.
#include "tools/reading/png_file.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>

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

uint32_t BigEndian32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Ancillary chunks libpng could spend memory or time on (compressed text,
// ICC profiles) mean nothing to a drawing; they are skipped, CRC-checked.
// Only IHDR, PLTE, tRNS, IDAT and IEND are read.
const int kSkipEveryOtherChunk = -1;

// Bytes libpng may allocate for one chunk it keeps (a palette, tRNS).
const png_alloc_size_t kMaxChunkBytes = 64 * 1024;

struct PngInput {
  const unsigned char* bytes;
  size_t size;
  size_t at;
  char message[200];  // libpng's reason for the last error
};

void ReadInput(png_structp png, png_bytep out, png_size_t length) {
  PngInput* in = static_cast<PngInput*>(png_get_io_ptr(png));
  if (length > in->size - in->at) png_error(png, "the file ends inside a chunk");
  std::memcpy(out, in->bytes + in->at, length);
  in->at += length;
}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  PngInput* in = static_cast<PngInput*>(png_get_error_ptr(png));
  std::snprintf(in->message, sizeof(in->message), "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The libpng part: every local is set before setjmp or is only read after a
// normal return, so none needs to be volatile. `pixels` holds room for
// maxSide * maxSide RGBA pixels and `rows` for maxSide row pointers.
bool DecodeInto(PngInput* in, uint32_t maxSide, unsigned char* pixels, unsigned char** rows,
                uint32_t* width, uint32_t* height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, in, OnError, OnWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, in, ReadInput);
  png_set_user_limits(png, maxSide, maxSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
  // The third argument is a plain on/off: PNG_OPTION_OFF (2) would read as
  // "on" and turn the Adler-32 check off.
  png_set_option(png, PNG_IGNORE_ADLER32, 0);
  // Surplus image data and the like are errors too: the file is damaged.
  png_set_benign_errors(png, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, kSkipEveryOtherChunk);

  png_read_info(png, info);
  const uint32_t w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  const int colourType = png_get_color_type(png, info);
  // Palettes, low depths and tRNS become RGBA of 8 bits a sample.
  png_set_expand(png);
  png_set_scale_16(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (w == 0 || h == 0 || w > maxSide || h > maxSide || png_get_rowbytes(png, info) != size_t(w) * 4)
    png_error(png, "unexpected row layout");
  for (uint32_t y = 0; y < h; ++y) rows[y] = pixels + size_t(y) * w * 4;
  png_read_image(png, rows);
  // The chunks after the pixels up to IEND, with their CRCs, and the end of
  // the compressed stream with its Adler-32.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  *width = w;
  *height = h;
  return true;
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

bool ReadPngHeader(const std::string& bytes, PngHeader* header) {
  // Signature, then length 13, "IHDR" and its 13 bytes.
  if (!LooksLikePng(bytes) || bytes.size() < 8 + 8 + 13) return false;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 8;
  if (BigEndian32(p) != 13 || std::memcmp(p + 4, "IHDR", 4) != 0) return false;
  header->width = BigEndian32(p + 8);
  header->height = BigEndian32(p + 12);
  header->bitDepth = p[16];
  header->colourType = p[17];
  header->interlaced = p[20] != 0;
  return true;
}

uint64_t PngStoredBytes(const PngHeader& header) {
  int samples = 0;
  switch (header.colourType) {
    case 0: samples = 1; break;
    case 2: samples = 3; break;
    case 3: samples = 1; break;
    case 4: samples = 2; break;
    case 6: samples = 4; break;
    default: return 0;
  }
  const int depth = header.bitDepth;
  if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return 0;
  const uint64_t rowBytes = (uint64_t(header.width) * samples * depth + 7) / 8 + 1;
  // The seven passes of an interlaced file add at most a filter byte and a
  // partly filled byte to each of their rows.
  const uint64_t extra = header.interlaced ? uint64_t(header.height) * 2 * 7 : 0;
  return rowBytes * header.height + extra;
}

bool DecodePng(const std::string& bytes, uint32_t maxSide, uint32_t* width, uint32_t* height,
               std::vector<unsigned char>* rgba, std::string* error) {
  std::vector<unsigned char> pixels;
  std::vector<unsigned char*> rows;
  try {
    pixels.resize(size_t(maxSide) * maxSide * 4);
    rows.resize(maxSide);
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
    return false;
  }
  PngInput in = {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, {0}};
  if (!DecodeInto(&in, maxSide, pixels.data(), rows.data(), width, height)) {
    *error = in.message[0] != '\0' ? in.message : "libpng cannot start";
    return false;
  }
  pixels.resize(size_t(*width) * *height * 4);
  rgba->swap(pixels);
  return true;
}
