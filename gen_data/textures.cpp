// The procedural textures. Each one tiles: every noise lattice wraps at the
// picture's edges, so repeated textures show no seams on walls and floors.
#include <algorithm>
#include <cmath>

#include "gen_data/gen_data.h"

namespace gen {

namespace {

const double kPi = 3.14159265358979323846;

// A value in [0, 1) fixed by the seed and the lattice point.
double LatticeValue(uint64_t seed, int x, int y) {
  SeededRandom rng(seed ^ (uint64_t(uint32_t(x)) << 32) ^ uint64_t(uint32_t(y)) * 0x632BE59BD9B4E019ull);
  return rng.Unit();
}

// Value noise on a lattice of periodX by periodY cells spread over the unit
// square, so it wraps at u = 1 and v = 1.
double TileNoise(uint64_t seed, double u, double v, int periodX, int periodY) {
  const double fx = u * periodX;
  const double fy = v * periodY;
  const int x0 = int(std::floor(fx));
  const int y0 = int(std::floor(fy));
  const double tx = fx - x0;
  const double ty = fy - y0;
  auto wrap = [](int i, int period) { return ((i % period) + period) % period; };
  const int xa = wrap(x0, periodX), xb = wrap(x0 + 1, periodX);
  const int ya = wrap(y0, periodY), yb = wrap(y0 + 1, periodY);
  const double sx = tx * tx * (3 - 2 * tx);
  const double sy = ty * ty * (3 - 2 * ty);
  const double top = LatticeValue(seed, xa, ya) * (1 - sx) + LatticeValue(seed, xb, ya) * sx;
  const double bottom = LatticeValue(seed, xa, yb) * (1 - sx) + LatticeValue(seed, xb, yb) * sx;
  return top * (1 - sy) + bottom * sy;
}

// Octaves of TileNoise, each twice as fine and half as strong; about [0, 1).
double Fractal(uint64_t seed, double u, double v, int periodX, int periodY, int octaves) {
  double sum = 0, weight = 0, amplitude = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * TileNoise(seed + uint64_t(o) * 1013, u, v, periodX << o, periodY << o);
    weight += amplitude;
    amplitude *= 0.5;
  }
  return sum / weight;
}

uint8_t Clamp(double value) { return uint8_t(std::clamp(std::lround(value), 0L, 255L)); }

Rgb Shade(double r, double g, double b) { return Rgb{Clamp(r), Clamp(g), Clamp(b)}; }

Picture Blank(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.pixels.resize(size_t(width) * height);
  return p;
}

// Red bricks in running bond: 8 courses of 4 bricks, every other course
// shifted by half a brick, with grey mortar. One picture is one unit of wall.
Picture MakeBrick() {
  const int size = 128, course = 16, brick = 32, mortar = 2;
  Picture p = Blank(size, size);
  SeededRandom rng(0xB41C);
  double tone[8][4];
  for (auto& row : tone)
    for (double& t : row) t = rng.Unit();
  for (int y = 0; y < size; ++y) {
    const int c = y / course;
    const int shift = (c % 2) ? brick / 2 : 0;
    for (int x = 0; x < size; ++x) {
      const int bx = (x + shift) % size;
      const int inCourse = y % course;
      const int inBrick = bx % brick;
      const double u = double(x) / size, v = double(y) / size;
      const double grain = Fractal(0x5EED1, u, v, 16, 16, 3) - 0.5;
      if (inCourse >= course - mortar || inBrick < mortar) {
        const double m = 165 + 40 * grain;
        p.at(x, y) = Shade(m, m - 4, m - 14);
        continue;
      }
      const double t = tone[c][bx / brick];
      // Darker towards the brick's lower edge, as if lit from above.
      const double edge = 1.0 - 0.12 * double(inCourse) / (course - mortar);
      const double r = (125 + 55 * t + 70 * grain) * edge;
      p.at(x, y) = Shade(r, (48 + 22 * t + 35 * grain) * edge, (36 + 14 * t + 25 * grain) * edge);
    }
  }
  return p;
}

// Grey-blue stone blocks of uneven length in four courses, flat shaded in a
// small palette so that rows hold long runs of one index.
IndexedPicture MakeStone() {
  const int size = 64, course = 16;
  IndexedPicture p;
  p.width = p.height = size;
  p.indices.resize(size_t(size) * size);
  // Index 0 is the joint; 1..6 are block shades; 7..12 the same, lighter,
  // for a worn upper edge.
  for (int i = 0; i < 6; ++i) {
    const int base = 88 + 14 * i;
    p.palette.push_back(Rgb{uint8_t(base - 6), uint8_t(base), uint8_t(base + 10)});
  }
  std::vector<Rgb> blocks = p.palette;
  p.palette.clear();
  p.palette.push_back(Rgb{40, 42, 48});
  for (const Rgb& c : blocks) p.palette.push_back(c);
  for (const Rgb& c : blocks)
    p.palette.push_back(Rgb{uint8_t(c.r + 22), uint8_t(c.g + 22), uint8_t(c.b + 22)});

  // Joint positions per course; each course's blocks add up to the width.
  const int joints[4][4] = {{0, 22, 40, 64}, {12, 30, 52, 64}, {6, 26, 44, 64}, {16, 36, 58, 64}};
  SeededRandom rng(0x570E);
  int shade[4][3];
  for (auto& row : shade)
    for (int& s : row) s = rng.Below(6);
  for (int y = 0; y < size; ++y) {
    const int c = y / course;
    const int inCourse = y % course;
    for (int x = 0; x < size; ++x) {
      uint8_t index = 0;
      bool joint = inCourse == course - 1;
      int block = 0;
      for (int j = 0; j < 3; ++j) {
        if (x == joints[c][j]) joint = true;
        if (x >= joints[c][j]) block = j;
      }
      if (!joint) {
        const int s = shade[c][block];
        index = uint8_t(1 + s + (inCourse == 0 ? 6 : 0));
      }
      p.indices[size_t(y) * size + x] = index;
    }
  }
  // A few chips and cracks in the joint colour.
  for (int k = 0; k < 40; ++k) {
    const int x = rng.Below(size), y = rng.Below(size);
    const int len = 1 + rng.Below(4);
    for (int i = 0; i < len; ++i) p.indices[size_t(y) * size + (x + i) % size] = 0;
  }
  return p;
}

// The 4x4 ordered-dither threshold at a pixel, in [0, 1).
double Dither(int x, int y) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (kBayer[y & 3][x & 3] + 0.5) / 16.0;
}

// Short grass: fractal green with bright and dark blade strokes, in 16
// shades of one ramp, dithered so the ramp shows no bands.
IndexedPicture MakeGrass() {
  const int size = 128, shades = 16;
  std::vector<double> level(size_t(size) * size);
  double lowest = 1e9, highest = -1e9;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double u = double(x) / size, v = double(y) / size;
      const double broad = Fractal(0x64A55, u, v, 4, 4, 3);
      // Blades: noise stretched along v.
      const double blade = Fractal(0xB1ADE, u, v, 64, 8, 2);
      const double g = 70 + 90 * broad + 60 * (blade - 0.5);
      level[size_t(y) * size + x] = g;
      lowest = std::min(lowest, g);
      highest = std::max(highest, g);
    }
  }
  IndexedPicture p;
  p.width = p.height = size;
  for (int k = 0; k < shades; ++k) {
    const double g = lowest + (highest - lowest) * k / (shades - 1);
    const Rgb c = Shade(0.45 * g - 5, g, 0.3 * g);
    p.palette.push_back(c);
  }
  p.indices.resize(size_t(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double t = (level[size_t(y) * size + x] - lowest) / (highest - lowest) * (shades - 1);
      p.indices[size_t(y) * size + x] = uint8_t(std::min(shades - 1.0, std::floor(t + Dither(x, y))));
    }
  }
  return p;
}

// Planks running along u, four of them across the picture, with grain,
// dark seams and butt joints at a different place on every plank. Three
// plank tones of five grain shades and one seam colour: 16 colours, in long
// runs along each row.
IndexedPicture MakeWood() {
  const int width = 96, height = 80, plank = 20, grains = 5;
  const int butt[4] = {30, 78, 10, 55};
  IndexedPicture p;
  p.width = width;
  p.height = height;
  for (int tone = 0; tone < 3; ++tone) {
    const double t = 0.85 + 0.06 * tone;
    for (int g = 0; g < grains; ++g) {
      const double rings = double(g) / (grains - 1);
      p.palette.push_back(Shade((150 + 45 * rings) * t, (100 + 30 * rings) * t, (58 + 18 * rings) * t));
    }
  }
  const uint8_t seam = uint8_t(p.palette.size());
  p.palette.push_back(Shade(77, 52, 30));
  p.indices.resize(size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    const int k = y / plank;
    for (int x = 0; x < width; ++x) {
      const double u = double(x) / width, v = double(y) / height;
      const double warp = Fractal(0x3000D + uint64_t(k), u, v, 3, 8, 3);
      const double rings = 0.5 + 0.5 * std::sin(2 * kPi * (double(y % plank) / plank * 3 + 4 * warp));
      uint8_t index = uint8_t((k % 3) * grains + std::min(grains - 1, int(rings * grains)));
      if (y % plank == 0 || x == butt[k]) index = seam;
      p.indices[size_t(y) * width + x] = index;
    }
  }
  return p;
}

// The goal: a black and white chequer inside a red frame, four colours only.
IndexedPicture MakeFinish() {
  const int size = 64, frame = 4, square = 7;
  IndexedPicture p;
  p.width = p.height = size;
  p.palette = {Rgb{16, 16, 16}, Rgb{240, 240, 240}, Rgb{200, 24, 24}, Rgb{250, 200, 40}};
  p.indices.resize(size_t(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t index;
      if (x < frame || y < frame || x >= size - frame || y >= size - frame) {
        // A gold line inside the red frame.
        const bool inner = x == frame - 1 || y == frame - 1 || x == size - frame || y == size - frame;
        index = inner ? 3 : 2;
      } else {
        index = uint8_t((((x - frame) / square) + ((y - frame) / square)) % 2);
      }
      p.indices[size_t(y) * size + x] = index;
    }
  }
  return p;
}

}  // namespace

std::vector<OutputFile> MakeTextures() {
  const std::string dir = "data/textures/";
  return {
      {dir + maze::kWallXTexture, EncodeBmp24(MakeBrick())},
      {dir + maze::kWallZTexture, EncodeBmpRle8(MakeStone())},
      {dir + maze::kFloorTexture, EncodeBmp4(MakeGrass())},
      {dir + maze::kStepTexture, EncodeBmpRle4(MakeWood())},
      {dir + maze::kFinishTexture, EncodeBmp8(MakeFinish())},
  };
}

}  // namespace gen
