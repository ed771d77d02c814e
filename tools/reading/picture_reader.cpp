// PNG or BMP by the file's first bytes, not its name. Both are judged by the
// sides and decoded size their headers declare before any pixel is decoded,
// so a small file declaring a huge picture costs nothing.
#include "tools/reading/picture_reader.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "tools/reading/input_file.h"
#include "tools/reading/png_file.h"
#include "world/bmp_decoder.h"

namespace {

// Turns a drawing's bytes into packed RGB, or into a message saying why not. ReadPicture loads the
// file, DecodePicture picks the format, and the PNG and BMP paths then take the same steps:
// header, side limit, decoded size, decoding, opacity, copy. The error string is also state: the
// size check leaves it empty when the sides fit, and the BMP path tests it at the end to choose
// between Ok and Refused. BMP files with the longer headers are first rewritten to the short form,
// on a copy of the bytes.
const size_t kFileHeaderBytes = 14;
// Paint programs write the 108- (V4) and 124-byte (V5) headers: the 40-byte
// one followed by colour masks and colour space fields the tool ignores.
const uint32_t kInfoHeaderBytes = 40, kV4HeaderBytes = 108, kV5HeaderBytes = 124;
// With this compression value the masks give the pixel layout; ShortenHeader swaps it for 0, plain
// uncompressed pixels.
const uint32_t kBitFields = 3;

// Built byte by byte, low byte first, so neither alignment nor the machine's byte order matters:
// 34 12 gives 0x1234. The caller must have checked that the bytes exist.
uint32_t Read16(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Read32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void Put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::string At(uint64_t x, uint64_t y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string Opacity(uint64_t x, uint64_t y, unsigned alpha) {
  return "pixel " + At(x, y) + " is not opaque (alpha " + std::to_string(alpha) +
         " of 255): paint every pixel fully opaque";
}

PictureRead ReadPng(const std::string& bytes, const std::string& path, const PictureLimits& limits,
                    Picture* picture, std::string* error) {
  PngHeader header;
  if (!ReadPngHeader(bytes, &header)) {
    *error = path + " is a PNG without its IHDR header";
    return PictureRead::Unreadable;
  }
  *error = PictureSizeRefusal(header.width, header.height, limits);
  if (!error->empty()) return PictureRead::Refused;
  const uint64_t stored = PngStoredBytes(header);
  if (stored == 0) {
    *error = path + " is a PNG of no colour type and depth the format has";
    return PictureRead::Unreadable;
  }
  // The filter bytes count too: a 100x100 RGB picture of 8 bits a sample, not interlaced, stores
  // 301 bytes a row, 30,100 in all.
  if (stored > limits.maxDecodedBytes) {
    *error = "the picture's rows decode to " + std::to_string(stored) + " bytes, more than the " +
             std::to_string(limits.maxDecodedBytes) + " the tool decodes";
    return PictureRead::Refused;
  }
  uint32_t width = 0, height = 0;
  std::vector<unsigned char> rgba;
  std::string why;
  // DecodePng allocates for a full maxSide square whatever the picture's own size: a limit of 1000
  // takes 4,000,000 bytes of pixels even for a 10x10 file.
  if (!DecodePng(bytes, uint32_t(limits.maxSide), &width, &height, &rgba, &why)) {
    *error = path + " is a damaged PNG: " + why;
    return PictureRead::Unreadable;
  }
  // The decoder fills in alpha 255 where the file has none, so a plain RGB picture passes, while
  // transparency held in a palette is caught here as well.
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const unsigned alpha = rgba[(size_t(y) * width + x) * 4 + 3];
      if (alpha != 255) {
        *error = Opacity(x, y, alpha);
        return PictureRead::Refused;
      }
    }
  }
  picture->width = int(width);
  picture->height = int(height);
  picture->rgb.resize(size_t(width) * height * 3);
  for (size_t i = 0; i < size_t(width) * height; ++i) std::memcpy(&picture->rgb[i * 3], &rgba[i * 4], 3);
  return PictureRead::Ok;
}

// A V4 or V5 header rewritten as the 40-byte one the game's decoder reads,
// with its pixels where they were relative to the header's end. Bit fields
// are taken when they are the plain layouts (8-8-8 in 32 bits, 5-5-5 in 16);
// *alphaMask is the 32-bit alpha mask, 0 when the file has none.
bool ShortenHeader(const std::string& bytes, uint32_t infoSize, std::string* shortened,
                   uint32_t* alphaMask) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const uint32_t pixelOffset = Read32(p + 10);
  // An offset inside the header would make the subtraction below wrap round to a huge value. The
  // length test also covers the mask reads that follow.
  if (bytes.size() < kFileHeaderBytes + infoSize || pixelOffset < kFileHeaderBytes + infoSize)
    return false;
  const unsigned char* info = p + kFileHeaderBytes;
  const uint32_t bitCount = Read16(info + 14), compression = Read32(info + 16);
  const uint32_t red = Read32(info + 40), green = Read32(info + 44), blue = Read32(info + 48);
  // Masks mean something only with bit fields; plain 32-bit pixels often
  // carry zeros in their fourth byte.
  *alphaMask = bitCount == 32 && compression == kBitFields ? Read32(info + 52) : 0;
  // ReadBmp looks for alpha in the fourth byte of each pixel, so a mask anywhere else cannot be
  // taken.
  if (*alphaMask != 0 && *alphaMask != 0xff000000u) return false;
  uint32_t plain = compression;
  if (compression == kBitFields) {
    // Two layouts pass; a 5-6-5 file, with red at 0xf800, fails both tests. Uncompressed pixels
    // have these same layouts without masks, so only the header needs changing.
    const bool rgb888 = bitCount == 32 && red == 0xff0000u && green == 0xff00u && blue == 0xffu;
    const bool rgb555 = bitCount == 16 && red == 0x7c00u && green == 0x3e0u && blue == 0x1fu;
    if (!rgb888 && !rgb555) return false;
    plain = 0;
  }
  *shortened = bytes.substr(0, kFileHeaderBytes + kInfoHeaderBytes);
  shortened->append(bytes, kFileHeaderBytes + infoSize, std::string::npos);
  unsigned char* q = reinterpret_cast<unsigned char*>(&(*shortened)[0]);
  Put32(q + 2, uint32_t(shortened->size()));
  // The pixels move forward by the bytes cut out: a V5 file with its pixels at 138 loses 84 and
  // has them at 54.
  Put32(q + 10, pixelOffset - (infoSize - kInfoHeaderBytes));
  Put32(q + kFileHeaderBytes, kInfoHeaderBytes);
  Put32(q + kFileHeaderBytes + 16, plain);
  return true;
}

// The decoded image holds RGB alone, so alpha is looked up in the file's own bytes, and a picture
// that fails there is refused before *picture is filled.
PictureRead ReadBmp(const std::string& bytes, const std::string& path, const PictureLimits& limits,
                    Picture* picture, std::string* error) {
  const std::string notTaken = path + " is not a BMP picture the tool reads";
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // These 26 bytes cover the fields read for the smallest header; the longer kinds have their
  // length checked again below.
  if (bytes.size() < kFileHeaderBytes + 12) {
    *error = notTaken;
    return PictureRead::Unreadable;
  }
  const uint32_t infoSize = Read32(p + kFileHeaderBytes);
  int64_t width = 0, height = 0;
  if (infoSize == 12) {
    width = Read16(p + 18);
    height = Read16(p + 20);
  } else if ((infoSize == kInfoHeaderBytes || infoSize == kV4HeaderBytes ||
              infoSize == kV5HeaderBytes) && bytes.size() >= kFileHeaderBytes + kInfoHeaderBytes) {
    // Sides are signed here, and a negative height marks rows stored top first. Held in 64 bits,
    // even -2147483648 can be negated.
    width = int32_t(Read32(p + 18));
    height = int32_t(Read32(p + 22));
  } else {
    *error = notTaken + " (its header is " + std::to_string(infoSize) +
             " bytes; the tool reads 12, 40, 108 and 124)";
    return PictureRead::Unreadable;
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height == 0) {
    *error = notTaken + " (it declares no pixels)";
    return PictureRead::Unreadable;
  }
  *error = PictureSizeRefusal(uint64_t(width), uint64_t(height), limits);
  if (!error->empty()) return PictureRead::Refused;
  // Both sides fit an int by now, so the product cannot overflow 64 bits. It counts three bytes a
  // pixel whatever the file's depth: 100x50 gives 15,000.
  const uint64_t decoded = uint64_t(width) * uint64_t(height) * 3;
  if (decoded > limits.maxDecodedBytes) {
    *error = "the picture decodes to " + std::to_string(decoded) + " bytes, more than the " +
             std::to_string(limits.maxDecodedBytes) + " the tool decodes";
    return PictureRead::Refused;
  }
  std::string shortened;
  uint32_t alphaMask = 0;
  if (infoSize == kV4HeaderBytes || infoSize == kV5HeaderBytes) {
    if (!ShortenHeader(bytes, infoSize, &shortened, &alphaMask)) {
      *error = notTaken + " (colour masks other than 8-8-8 or 5-5-5)";
      return PictureRead::Unreadable;
    }
  }
  // Still empty for 12- and 40-byte headers, which go to the decoder as they came.
  const std::string& plain = shortened.empty() ? bytes : shortened;
  BmpStatus status = BmpStatus::Ok;
  RgbImage* image =
      DecodeBmp(reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), &status);
  if (image == nullptr) {
    *error = status == BmpStatus::OutOfMemory ? "cannot read " + path + ": out of memory" : notTaken;
    return PictureRead::Unreadable;
  }
  const size_t w = size_t(image->width), h = size_t(image->height), row = w * 3;
  // The decoder checked that every row fits the file.
  if (alphaMask != 0) {
    const unsigned char* base = reinterpret_cast<const unsigned char*>(plain.data());
    const unsigned char* pixels = base + Read32(base + 10);
    for (size_t y = 0; y < h && error->empty(); ++y) {
      // y counts from the top, as the message needs; in a bottom-up picture of 3 rows, row 0 is
      // stored as row 2. Rows of 32-bit pixels need no padding, so the stride is w * 4.
      const unsigned char* stored = pixels + (topDown ? y : h - 1 - y) * w * 4;
      for (size_t x = 0; x < w; ++x) {
        if (stored[x * 4 + 3] != 255) {
          *error = Opacity(x, y, stored[x * 4 + 3]);
          // Leaves this row only; the outer loop then stops because *error is set.
          break;
        }
      }
    }
  }
  if (error->empty()) {
    picture->width = int(w);
    picture->height = int(h);
    picture->rgb.resize(row * h);
    // The decoder gives the bottom row first.
    for (size_t y = 0; y < h; ++y)
      std::memcpy(&picture->rgb[y * row], image->data + (h - 1 - y) * row, row);
  }
  // Refused and accepted pictures both come through here. The data goes first, since its pointer
  // lives in the struct.
  std::free(image->data);
  std::free(image);
  return error->empty() ? PictureRead::Ok : PictureRead::Refused;
}

}  // namespace

std::string PictureSizeRefusal(uint64_t width, uint64_t height, const PictureLimits& limits) {
  // A side equal to maxSide is taken. Zero passes here; ReadBmp turns it away itself.
  if (width <= uint64_t(limits.maxSide) && height <= uint64_t(limits.maxSide)) return "";
  return "the picture is " + std::to_string(width) + "x" + std::to_string(height) +
         " pixels; at most " + std::to_string(limits.maxSide) + "x" +
         std::to_string(limits.maxSide) + " are taken";
}

PictureRead DecodePicture(const std::string& bytes, const std::string& path,
                          const PictureLimits& limits, Picture* picture, std::string* error) {
  *picture = Picture();
  error->clear();
  // A failed allocation in either path becomes an Unreadable result instead of an exception for
  // the caller.
  try {
    if (LooksLikePng(bytes)) return ReadPng(bytes, path, limits, picture, error);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
      return ReadBmp(bytes, path, limits, picture, error);
  } catch (const std::bad_alloc&) {
    *error = "cannot read " + path + ": out of memory";
    return PictureRead::Unreadable;
  }
  *error = path + " is not a PNG or BMP picture the tool reads";
  return PictureRead::Unreadable;
}

PictureRead ReadPicture(const std::string& path, const PictureLimits& limits, Picture* picture,
                        std::string* error) {
  std::string bytes;
  // ReadInputFile's message already names the path. On this failure *picture keeps what it held.
  if (!ReadInputFile(path, limits.maxFileBytes, &bytes, error)) return PictureRead::Unreadable;
  return DecodePicture(bytes, path, limits, picture, error);
}
