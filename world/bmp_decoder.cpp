// BMP/DIB decoding into packed RGB, bottom row first.
//
// Every size, offset, count and run is checked against the bytes we hold and
// the picture's bounds before it is used: texture files come from world
// authors and a bad one must cost a message, not the process.
#include "world/bmp_decoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win32_api.h"
#include "world/game_file.h"
#include "world/image_alloc.h"

namespace {

const uint32_t kCoreHeaderSize = 12;  // OS/2: 16-bit sides, 3-byte colours
const uint32_t kInfoHeaderSize = 40;  // Windows: 32-bit sides, 4-byte colours
const size_t kFileHeaderSize = 14;

const uint32_t kCompressionNone = 0;
const uint32_t kCompressionRle8 = 1;
const uint32_t kCompressionRle4 = 2;

uint32_t Read16(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

uint32_t Read32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct Dib {
  uint32_t width;
  uint32_t height;
  bool topDown;
  uint32_t bitCount;
  uint32_t compression;
  const unsigned char* table;  // colour table, blue-green-red entries
  uint32_t tableCount;
  uint32_t entrySize;
  const unsigned char* pixels;  // from the first pixel byte to the end of the file
  size_t pixelBytes;
};

// Indices past a short colour table come out black rather than reading
// whatever follows the table.
void PutIndex(const Dib& dib, uint32_t index, unsigned char* out) {
  if (index >= dib.tableCount) {
    out[0] = out[1] = out[2] = 0;
    return;
  }
  const unsigned char* entry = dib.table + size_t(index) * dib.entrySize;
  out[0] = entry[2];
  out[1] = entry[1];
  out[2] = entry[0];
}

// Five bits to eight, so that full intensity stays full.
unsigned char Expand5(uint32_t v) { return static_cast<unsigned char>(v << 3 | v >> 2); }

// The checks in this order are what a refused file is told: the first that
// fails is its reason.
ImageReason ParseHeaders(const unsigned char* bytes, size_t size, uint64_t byteLimit, Dib* dib,
                         BmpFacts* facts) {
  size_t dibStart = 0;
  bool haveOffset = false;
  uint32_t pixelOffset = 0;
  if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
    facts->signature = true;
    if (size < kFileHeaderSize) return ImageReason::BmpUnknownHeader;
    dibStart = kFileHeaderSize;
    haveOffset = true;
    pixelOffset = Read32(bytes + 10);
  }
  if (size - dibStart < 4) return ImageReason::BmpUnknownHeader;
  const unsigned char* header = bytes + dibStart;
  const uint32_t headerSize = Read32(header);
  facts->headerRead = true;
  facts->headerSize = headerSize;
  if (headerSize != kCoreHeaderSize && headerSize != kInfoHeaderSize) {
    return ImageReason::BmpUnknownHeader;
  }
  if (size - dibStart < headerSize) return ImageReason::BmpHeaderCut;

  uint32_t usedColours = 0;
  if (headerSize == kCoreHeaderSize) {
    dib->width = Read16(header + 4);
    dib->height = Read16(header + 6);
    dib->topDown = false;
    dib->bitCount = Read16(header + 10);
    dib->compression = kCompressionNone;
    dib->entrySize = 3;
    facts->width = dib->width;
    facts->height = dib->height;
  } else {
    const int32_t width = static_cast<int32_t>(Read32(header + 4));
    const int32_t height = static_cast<int32_t>(Read32(header + 8));
    facts->width = width;
    facts->height = height;
    dib->bitCount = Read16(header + 14);
    dib->compression = Read32(header + 16);
    if (width <= 0 || height == 0) return ImageReason::BmpZeroSide;
    if (height < -int32_t(kMaxBmpSide)) return ImageReason::BmpTooLarge;
    dib->width = uint32_t(width);
    dib->topDown = height < 0;
    dib->height = dib->topDown ? uint32_t(-height) : uint32_t(height);
    usedColours = Read32(header + 32);
    dib->entrySize = 4;
  }
  facts->bitCount = dib->bitCount;
  facts->compression = dib->compression;
  if (dib->width == 0 || dib->height == 0) return ImageReason::BmpZeroSide;
  if (dib->width > kMaxBmpSide || dib->height > kMaxBmpSide ||
      !PictureSizeAllowed(dib->width, dib->height, byteLimit)) {
    return ImageReason::BmpTooLarge;
  }
  switch (dib->bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return ImageReason::BmpBitCount;
  }
  switch (dib->compression) {
    case kCompressionNone: break;
    // Run-length data is bottom-up by definition of the format.
    case kCompressionRle8:
    case kCompressionRle4:
      if (dib->bitCount != (dib->compression == kCompressionRle8 ? 8u : 4u)) {
        return ImageReason::BmpRleMismatch;
      }
      if (dib->topDown) return ImageReason::BmpRleTopDown;
      break;
    case 3: return ImageReason::BmpBitFields;
    case 4: return ImageReason::BmpHoldsJpeg;
    case 5: return ImageReason::BmpHoldsPng;
    default: return ImageReason::BmpCompression;
  }

  if (usedColours != 0) {
    dib->tableCount = usedColours;
  } else {
    dib->tableCount = dib->bitCount <= 8 ? 1u << dib->bitCount : 0;
  }
  const size_t tableStart = dibStart + headerSize;
  const uint64_t tableBytes = uint64_t(dib->tableCount) * dib->entrySize;
  if (tableBytes > size - tableStart) return ImageReason::BmpTruncated;
  dib->table = bytes + tableStart;

  size_t pixelStart = tableStart + size_t(tableBytes);
  if (haveOffset) {
    // The offset may leave a gap after the table, but never points into the
    // headers or past the file.
    if (pixelOffset < tableStart || pixelOffset > size) return ImageReason::BmpTruncated;
    pixelStart = pixelOffset;
  }
  dib->pixels = bytes + pixelStart;
  dib->pixelBytes = size - pixelStart;
  return ImageReason::Ok;
}

uint64_t FileStride(const Dib& dib) { return (uint64_t(dib.width) * dib.bitCount + 31) / 32 * 4; }

// Checked before the picture is allocated, so a large header on a small file
// costs nothing. The last row's padding may be missing; its pixels may not.
bool HasAllPixels(const Dib& dib) {
  const uint64_t rowBytes = (uint64_t(dib.width) * dib.bitCount + 7) / 8;
  return FileStride(dib) * (dib.height - 1) + rowBytes <= dib.pixelBytes;
}

void ConvertUncompressed(const Dib& dib, unsigned char* out) {
  const uint64_t stride = FileStride(dib);
  const size_t outStride = size_t(dib.width) * 3;
  for (uint32_t fileRow = 0; fileRow < dib.height; ++fileRow) {
    const unsigned char* src = dib.pixels + size_t(fileRow * stride);
    const uint32_t outRow = dib.topDown ? dib.height - 1 - fileRow : fileRow;
    unsigned char* dst = out + size_t(outRow) * outStride;
    for (uint32_t x = 0; x < dib.width; ++x, dst += 3) {
      switch (dib.bitCount) {
        case 1: PutIndex(dib, (src[x >> 3] >> (7 - (x & 7))) & 1u, dst); break;
        case 4: PutIndex(dib, (x & 1) ? src[x >> 1] & 0x0Fu : src[x >> 1] >> 4, dst); break;
        case 8: PutIndex(dib, src[x], dst); break;
        case 16: {
          const uint32_t v = Read16(src + size_t(x) * 2);  // top bit unused
          dst[0] = Expand5(v >> 10 & 31);
          dst[1] = Expand5(v >> 5 & 31);
          dst[2] = Expand5(v & 31);
          break;
        }
        case 24:
          dst[0] = src[size_t(x) * 3 + 2];
          dst[1] = src[size_t(x) * 3 + 1];
          dst[2] = src[size_t(x) * 3];
          break;
        case 32:  // the fourth byte carries nothing
          dst[0] = src[size_t(x) * 4 + 2];
          dst[1] = src[size_t(x) * 4 + 1];
          dst[2] = src[size_t(x) * 4];
          break;
      }
    }
  }
}

// Pixels the stream skips (delta, end of line, end of bitmap) keep colour 0.
// Runs may go on past the row's end into its padding, as common encoders
// write them; those pixels are dropped. Nothing is written beyond the last row.
bool ConvertRle(const Dib& dib, unsigned char* out) {
  const bool rle8 = dib.compression == kCompressionRle8;
  const size_t outStride = size_t(dib.width) * 3;
  unsigned char background[3];
  PutIndex(dib, 0, background);
  for (size_t i = 0; i < outStride * dib.height; i += 3) std::memcpy(out + i, background, 3);

  const unsigned char* p = dib.pixels;
  const size_t n = dib.pixelBytes;
  size_t pos = 0;
  uint64_t x = 0;
  uint32_t y = 0;
  for (;;) {
    if (pos > n || n - pos < 2) {
      // A stream may stop without an end-of-bitmap once every row has ended.
      return y >= dib.height;
    }
    const uint32_t count = p[pos];
    const uint32_t value = p[pos + 1];
    pos += 2;
    if (count > 0) {
      if (y >= dib.height) return false;
      unsigned char* row = out + size_t(y) * outStride;
      for (uint32_t i = 0; i < count && x + i < dib.width; ++i) {
        const uint32_t index = rle8 ? value : (i & 1) ? value & 0x0Fu : value >> 4;
        PutIndex(dib, index, row + size_t(x + i) * 3);
      }
      x += count;
    } else if (value == 0) {  // end of line
      if (y >= dib.height) return false;
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return true;
    } else if (value == 2) {  // delta: move right and up
      if (n - pos < 2) return false;
      x += p[pos];
      y += p[pos + 1];
      pos += 2;
      if (y > dib.height) return false;
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      const size_t dataBytes = rle8 ? value : (value + 1) / 2;
      if (n - pos < dataBytes || y >= dib.height) return false;
      unsigned char* row = out + size_t(y) * outStride;
      for (uint32_t i = 0; i < value && x + i < dib.width; ++i) {
        const uint32_t packed = p[pos + (rle8 ? i : i / 2)];
        const uint32_t index = rle8 ? packed : (i & 1) ? packed & 0x0Fu : packed >> 4;
        PutIndex(dib, index, row + size_t(x + i) * 3);
      }
      x += value;
      pos += dataBytes + (dataBytes & 1);
    }
  }
}

// The picture of headers that passed, or null with the reason.
RgbImage* ConvertPixels(const Dib& dib, ImageReason* reason) {
  const bool uncompressed = dib.compression == kCompressionNone;
  if (uncompressed && !HasAllPixels(dib)) {
    *reason = ImageReason::BmpTruncated;
    return nullptr;
  }
  const size_t dataBytes = size_t(dib.width) * dib.height * 3;
  RgbImage* image = static_cast<RgbImage*>(AllocImageMemory(sizeof(RgbImage)));
  unsigned char* data = image != nullptr ? static_cast<unsigned char*>(AllocImageMemory(dataBytes)) : nullptr;
  if (data == nullptr) {
    std::free(image);
    *reason = ImageReason::OutOfMemory;
    return nullptr;
  }
  if (uncompressed) {
    ConvertUncompressed(dib, data);
  } else if (!ConvertRle(dib, data)) {
    std::free(data);
    std::free(image);
    *reason = ImageReason::BmpTruncated;
    return nullptr;
  }
  image->width = int32_t(dib.width);
  image->height = int32_t(dib.height);
  image->data = data;
  return image;
}

}  // namespace

RgbImage* DecodeBmpPicture(const unsigned char* bytes, size_t size, uint64_t fileSize,
                           uint64_t byteLimit, ImageReason* reason, BmpFacts* facts) {
  BmpFacts ignoredFacts;
  if (facts == nullptr) facts = &ignoredFacts;
  *facts = BmpFacts();
  if (bytes == nullptr) size = 0;

  Dib dib;
  *reason = ParseHeaders(bytes, size, byteLimit, &dib, facts);
  RgbImage* image = nullptr;
  if (*reason == ImageReason::Ok) image = ConvertPixels(dib, reason);
  // Of a file too large for any picture only the head was read: it is
  // refused for its size unless its header already settles it.
  if (fileSize > kMaxBmpFileBytes &&
      (*reason == ImageReason::Ok || *reason == ImageReason::BmpTruncated ||
       *reason == ImageReason::OutOfMemory)) {
    if (image != nullptr) std::free(image->data);
    std::free(image);
    image = nullptr;
    *reason = ImageReason::BmpFileTooLarge;
  }
  return image;
}

BmpStatus BmpStatusFor(ImageReason reason) {
  switch (reason) {
    case ImageReason::Ok: return BmpStatus::Ok;
    case ImageReason::BmpUnknownHeader: return BmpStatus::UnknownFormat;
    case ImageReason::OutOfMemory: return BmpStatus::OutOfMemory;
    default: return BmpStatus::ConversionError;
  }
}

RgbImage* DecodeBmp(const unsigned char* bytes, size_t size, BmpStatus* status) {
  ImageReason reason = ImageReason::Ok;
  // The whole file is here, so no size rule applies.
  RgbImage* image = DecodeBmpPicture(bytes, size, 0, kMaxPictureBytes, &reason, nullptr);
  if (status != nullptr) *status = BmpStatusFor(reason);
  return image;
}

size_t BmpBytesToRead(uint64_t fileSize) {
  return fileSize > kMaxBmpFileBytes ? kBmpHeadBytes : size_t(fileSize);
}

RgbImage* DecodeBmpFile(const unsigned char* bytes, size_t size, uint64_t fileSize, BmpStatus* status) {
  ImageReason reason = ImageReason::Ok;
  RgbImage* image = DecodeBmpPicture(bytes, size, fileSize, kMaxPictureBytes, &reason, nullptr);
  *status = BmpStatusFor(reason);
  return image;
}

RgbImage* ReadBmpFile(const char* path, uint64_t byteLimit, ImageReason* reason, BmpFacts* facts) {
  if (facts != nullptr) *facts = BmpFacts();
  FILE* file = OpenGameFile(path, "rb");
  if (file == nullptr) {
    *reason = ImageReason::CannotOpen;
    return nullptr;
  }
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  if (length <= 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    *reason = ImageReason::CannotOpen;
    return nullptr;
  }
  const size_t wanted = BmpBytesToRead(uint64_t(length));
  unsigned char* bytes = static_cast<unsigned char*>(AllocImageMemory(wanted));
  if (bytes == nullptr) {
    std::fclose(file);
    *reason = ImageReason::OutOfMemory;
    return nullptr;
  }
  const size_t size = std::fread(bytes, 1, wanted, file);
  std::fclose(file);
  RgbImage* image = DecodeBmpPicture(bytes, size, uint64_t(length), byteLimit, reason, facts);
  std::free(bytes);
  return image;
}

RgbImage* LoadDibImage(const char* path, uint64_t byteLimit) {
  ImageReason reason = ImageReason::Ok;
  RgbImage* image = ReadBmpFile(path, byteLimit, &reason, nullptr);
  if (reason != ImageReason::Ok) {
    const ImageMessage message = ImageMessageFor(ImageDecoder::Bmp, reason, path);
    MessageBoxA(GetFocus(), message.text.c_str(), message.caption, MB_OK);
  }
  return image;
}

RgbImage* LoadDibImage(const char* path) { return LoadDibImage(path, kMaxPictureBytes); }
