// BMP writers: 24-bit, 8- and 4-bit palette and their run-length encoded
// forms, all with the 40-byte info header and rows stored bottom first.
#include <cstddef>

#include "gen_data/gen_data.h"

namespace gen {
namespace {

const uint32_t kFileHeaderSize = 14;
const uint32_t kInfoHeaderSize = 40;
const uint32_t kBiRgb = 0;
const uint32_t kBiRle8 = 1;
const uint32_t kBiRle4 = 2;

// File header, info header and colour table; `pixelBytes` is what follows.
Bytes Headers(int width, int height, int bitCount, uint32_t compression,
              const std::vector<Rgb>& palette, uint32_t pixelBytes) {
  const uint32_t tableBytes = uint32_t(palette.size()) * 4;
  const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + tableBytes;
  Bytes out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + pixelBytes);
  Put32(out, 0);  // reserved
  Put32(out, offset);
  Put32(out, kInfoHeaderSize);
  Put32(out, uint32_t(width));
  Put32(out, uint32_t(height));  // positive: bottom row first
  Put16(out, 1);                 // planes
  Put16(out, uint32_t(bitCount));
  Put32(out, compression);
  Put32(out, pixelBytes);
  Put32(out, 2835);  // 72 dpi, both ways
  Put32(out, 2835);
  Put32(out, uint32_t(palette.size()));  // colours used
  Put32(out, 0);                         // all of them important
  for (const Rgb& c : palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  return out;
}

uint32_t PaddedRow(int bytes) { return uint32_t((bytes + 3) / 4 * 4); }

// The run-length body of an 8- or 4-bit picture. Runs of two or more equal
// pixels go out as (count, pixel); stretches of differing pixels as absolute
// blocks (0, count, pixels, padded to an even number of bytes), which the
// format allows only for three pixels or more. In the 4-bit form a run's
// byte holds its pixel twice and a block packs two pixels a byte. Every row
// but the last ends with an end-of-line mark, the last with end-of-bitmap.
Bytes RunLengthBody(const IndexedPicture& picture, bool nibbles) {
  auto runByte = [nibbles](uint8_t index) {
    return nibbles ? uint8_t((index & 0x0F) << 4 | (index & 0x0F)) : index;
  };
  Bytes body;
  for (int y = picture.height - 1; y >= 0; --y) {
    const uint8_t* row = &picture.indices[size_t(y) * picture.width];
    const int n = picture.width;
    int x = 0;
    while (x < n) {
      int run = 1;
      while (x + run < n && run < 255 && row[x + run] == row[x]) ++run;
      if (run >= 2) {
        body.push_back(uint8_t(run));
        body.push_back(runByte(row[x]));
        x += run;
        continue;
      }
      // Gather differing pixels until a run of two begins.
      int literal = 1;
      while (x + literal < n && literal < 255 &&
             !(x + literal + 1 < n && row[x + literal] == row[x + literal + 1])) {
        ++literal;
      }
      if (literal < 3) {
        for (int i = 0; i < literal; ++i) {
          body.push_back(1);
          body.push_back(nibbles ? uint8_t((row[x + i] & 0x0F) << 4) : row[x + i]);
        }
      } else {
        body.push_back(0);
        body.push_back(uint8_t(literal));
        const size_t start = body.size();
        if (nibbles) {
          for (int i = 0; i < literal; i += 2) {
            const uint8_t right = i + 1 < literal ? row[x + i + 1] : 0;
            body.push_back(uint8_t((row[x + i] & 0x0F) << 4 | (right & 0x0F)));
          }
        } else {
          body.insert(body.end(), row + x, row + x + literal);
        }
        if ((body.size() - start) % 2) body.push_back(0);
      }
      x += literal;
    }
    body.push_back(0);
    body.push_back(y == 0 ? 1 : 0);
  }
  return body;
}


}  // namespace

Bytes EncodeBmp24(const Picture& picture) {
  const uint32_t row = PaddedRow(picture.width * 3);
  Bytes out = Headers(picture.width, picture.height, 24, kBiRgb, {}, row * uint32_t(picture.height));
  for (int y = picture.height - 1; y >= 0; --y) {
    const size_t start = out.size();
    for (int x = 0; x < picture.width; ++x) {
      const Rgb& c = picture.pixels[size_t(y) * picture.width + x];
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    out.resize(start + row, 0);
  }
  return out;
}

Bytes EncodeBmp8(const IndexedPicture& picture) {
  const uint32_t row = PaddedRow(picture.width);
  Bytes out = Headers(picture.width, picture.height, 8, kBiRgb, picture.palette,
                      row * uint32_t(picture.height));
  for (int y = picture.height - 1; y >= 0; --y) {
    const uint8_t* src = &picture.indices[size_t(y) * picture.width];
    out.insert(out.end(), src, src + picture.width);
    out.resize(out.size() + (row - picture.width), 0);
  }
  return out;
}

Bytes EncodeBmpRle8(const IndexedPicture& picture) {
  const Bytes body = RunLengthBody(picture, false);
  Bytes out = Headers(picture.width, picture.height, 8, kBiRle8, picture.palette,
                      uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes EncodeBmp4(const IndexedPicture& picture) {
  const uint32_t row = PaddedRow((picture.width + 1) / 2);
  Bytes out = Headers(picture.width, picture.height, 4, kBiRgb, picture.palette,
                      row * uint32_t(picture.height));
  for (int y = picture.height - 1; y >= 0; --y) {
    const uint8_t* src = &picture.indices[size_t(y) * picture.width];
    const size_t start = out.size();
    for (int x = 0; x < picture.width; x += 2) {
      const uint8_t right = x + 1 < picture.width ? src[x + 1] : 0;
      out.push_back(uint8_t((src[x] & 0x0F) << 4 | (right & 0x0F)));
    }
    out.resize(start + row, 0);
  }
  return out;
}

Bytes EncodeBmpRle4(const IndexedPicture& picture) {
  const Bytes body = RunLengthBody(picture, true);
  Bytes out = Headers(picture.width, picture.height, 4, kBiRle4, picture.palette,
                      uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace gen
