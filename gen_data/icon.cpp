// The desktop icon: the maze seen from above, brick walls on grass with the
// chequered finish in its far corner, as a 64x64 PNG with a clear border.
#include <cstring>

#include "gen_data/gen_data.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace gen {
namespace {

const int kSize = 64;
const int kCell = 6;    // pixels per maze cell
const int kMargin = 5;  // (64 - 9 * 6) / 2
const int kCorner = 8;  // radius of the rounded background

// 1 is a wall, 0 a corridor, F the finish; the start is the bottom corridor.
const char* const kPlan[9] = {
    "111111111",
    "10000010F",
    "101110101",
    "100010100",
    "111010111",
    "100010001",
    "101111101",
    "100000001",
    "111011111",
};

void Put(std::vector<uint8_t>& rgba, int x, int y, Rgb c, uint8_t alpha = 255) {
  uint8_t* p = &rgba[(size_t(y) * kSize + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = alpha;
}

bool InsideRoundedSquare(int x, int y) {
  auto away = [](int v) { return v < kCorner ? kCorner - v : v >= kSize - kCorner ? v - (kSize - kCorner - 1) : 0; };
  const int dx = away(x), dy = away(y);
  return dx * dx + dy * dy <= kCorner * kCorner;
}

void WritePng(void* context, void* data, int size) {
  Bytes* out = static_cast<Bytes*>(context);
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

OutputFile MakeIcon() {
  std::vector<uint8_t> rgba(size_t(kSize) * kSize * 4, 0);
  const Rgb slate{34, 38, 46}, brick{178, 70, 48}, mortar{210, 190, 170}, grass{62, 140, 50};
  const Rgb black{16, 16, 16}, white{240, 240, 240}, red{200, 24, 24};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (!InsideRoundedSquare(x, y)) continue;
      Put(rgba, x, y, slate);
      const int cx = (x - kMargin) / kCell, cy = (y - kMargin) / kCell;
      if (x < kMargin || y < kMargin || cx > 8 || cy > 8) continue;
      const int ix = (x - kMargin) % kCell, iy = (y - kMargin) % kCell;
      const char cell = kPlan[cy][cx];
      if (cell == '1') {
        // Courses of brick with a mortar line, offset every other course.
        const bool joint = iy == kCell - 1 || (ix == ((cy + iy / 3) % 2 ? 2 : 5) && iy < kCell - 1);
        Put(rgba, x, y, joint ? mortar : brick);
      } else if (cell == 'F') {
        const bool frame = ix == 0 || iy == 0 || ix == kCell - 1 || iy == kCell - 1;
        Put(rgba, x, y, frame ? red : ((ix / 2 + iy / 2) % 2 ? white : black));
      } else {
        Put(rgba, x, y, grass);
      }
    }
  }
  OutputFile file;
  file.path = "packaging/linux/vellamor.png";
  stbi_write_png_to_func(WritePng, &file.bytes, kSize, kSize, 4, rgba.data(), kSize * 4);
  return file;
}

}  // namespace gen
