// Generators of benchmark worlds and their folders.
#include "bench/bench_worlds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace bench {

// The order matters: MazeWorld picks walls and floors by number, 0 and 2 for walls and 1 for
// floors, and WorldFileText turns the numbers back into names.
const char* const kTextureNames[4] = {"BRICK.BMP", "STONE.BMP", "WOOD.BMP", "FINISH.BMP"};

// Draws a centre for each triangle, then moves every corner up to half a unit from it on each
// axis, so corner heights run from about -0.5 to 3.5. The same seed repeats the same world.
std::vector<Triangle> SpreadWorld(int count, float side, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> place(-side / 2, side / 2);
  std::uniform_real_distribution<float> offset(-0.5f, 0.5f);
  std::uniform_real_distribution<float> height(0.0f, 3.0f);
  std::vector<Triangle> world(static_cast<size_t>(count));
  for (Triangle& t : world) {
    const float cx = place(random), cz = place(random), cy = height(random);
    for (int j = 0; j < 3; ++j) {
      // Braced values are evaluated left to right, so the offsets are drawn in x, y, z order
      // whatever the compiler. The texture corners come out as (0,0), (1,0) and (0,1).
      t.vertex[j] = Vertex{cx + offset(random), cy + offset(random), cz + offset(random),
                           static_cast<float>(j == 1), static_cast<float>(j == 2)};
    }
    t.texture = static_cast<int32_t>(random() % 4);
  }
  return world;
}

namespace {

// The corners must be given in order around the edge, since both triangles share the diagonal from
// a to c.
void Quad(std::vector<Triangle>* out, const float a[3], const float b[3], const float c[3],
          const float d[3], int32_t texture) {
  // Two triangles a-b-c and a-c-d; the texture spans the quad once.
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const float* corners[4] = {a, b, c, d};
  const int order[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (const auto& tri : order) {
    Triangle t;
    for (int j = 0; j < 3; ++j) {
      const float* p = corners[tri[j]];
      t.vertex[j] = Vertex{p[0], p[1], p[2], uv[tri[j]][0], uv[tri[j]][1]};
    }
    t.texture = texture;
    out->push_back(t);
  }
}

}  // namespace

std::vector<Triangle> MazeWorld(int count, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<Triangle> world;
  // A cell adds at most three quads, six triangles, and is begun only below count, so the size
  // peaks at count + 5 and the vector never reallocates.
  world.reserve(static_cast<size_t>(count) + 8);
  const float wall = 1.5f;
  // Rows of cells northwards (-z), each row widening, so the nearest cells
  // are in front of the start as in the shipped maze.
  for (int row = 0; static_cast<int>(world.size()) < count; ++row) {
    // Rows 0 and 1 have 11 cells, rows 2 and 3 have 13, and so on.
    const int half = 5 + row / 2;
    for (int col = -half; col <= half && static_cast<int>(world.size()) < count; ++col) {
      const float x0 = col - 0.5f, x1 = col + 0.5f;
      const float z0 = -row + 0.5f, z1 = -row - 0.5f;
      const float f[4][3] = {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
      Quad(&world, f[0], f[1], f[2], f[3], 1);
      // A wall on the cell's north side or west side, now and then both.
      const unsigned pick = random() % 4;
      // Pick 0 gives a north wall, 1 a west wall, 2 and 3 both, with 3 making the west one wood.
      // The start cell never gets its north wall, which would block the view ahead.
      if (pick != 1 && !(row == 0 && col == 0)) {
        const float a[3] = {x0, 0, z1}, b[3] = {x1, 0, z1}, c[3] = {x1, wall, z1}, d[3] = {x0, wall, z1};
        Quad(&world, a, b, c, d, 0);
      }
      if (pick != 0) {
        const float a[3] = {x0, 0, z0}, b[3] = {x0, 0, z1}, c[3] = {x0, wall, z1}, d[3] = {x0, wall, z0};
        Quad(&world, a, b, c, d, pick == 3 ? 2 : 0);
      }
    }
  }
  // Cuts off what the last cell added beyond count, which may leave a quad with one triangle.
  world.resize(static_cast<size_t>(count));
  return world;
}

std::string WorldFileText(const std::vector<Triangle>& triangles, int decimals) {
  std::string text = "// generated benchmark world\nNUMPOLLIES " + std::to_string(triangles.size()) + "\n";
  text.reserve(triangles.size() * 96 + 64);
  char line[160];
  for (const Triangle& t : triangles) {
    for (const Vertex& v : t.vertex) {
      // The vertex (1.5, 0, -2.5) with texture corner (1, 0) and two decimals becomes "-1.50 0.00
      // -2.50 1.00 0.00".
      const int n = std::snprintf(line, sizeof(line), "%.*f %.*f %.*f %.2f %.2f\n", decimals, -v.x,
                                  decimals, v.y, decimals, v.z, v.u, v.v);
      text.append(line, static_cast<size_t>(n));
    }
    // A negative index writes no name, leaving an empty line after the three vertices.
    if (t.texture >= 0) {
      text += '#';
      text += kTextureNames[t.texture];
    }
    text += '\n';
  }
  return text;
}

void WriteText(const std::string& path, const std::string& text) {
  // Binary mode keeps each line end a single byte on Windows too.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void MakeWorldFolder(const std::string& dir, const std::string& text,
                     const std::string& sourceRoot) {
  namespace fs = std::filesystem;
  // Everything already under dir is deleted, so it must name a folder that holds nothing else of
  // value.
  fs::remove_all(dir);
  fs::create_directories(dir + "/data/textures");
  WriteText(dir + "/data/world.txt", text);
  if (!sourceRoot.empty()) {
    for (const auto& entry : fs::directory_iterator(sourceRoot + "/data/textures")) {
      fs::copy_file(entry.path(), dir + "/data/textures/" + entry.path().filename().string(),
                    fs::copy_options::overwrite_existing);
    }
  }
}

}  // namespace bench
