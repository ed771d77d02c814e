// Pixels into cells: floors at the ground or one step up, risers where the
// two meet, wall faces where a block meets a floor or the picture's edge.
#include "tools/image_world.h"

#include <algorithm>

#include "tools/maze_generate.h"
#include "tools/maze_world.h"

namespace maze {
namespace {

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The picture's pixels sorted into kinds once, row by row, so the rest of the build asks about
// neighbours without reading colours again.
class Cells {
 public:
  Cells(const Picture& picture) : width_(picture.width), height_(picture.height) {
    kinds_.reserve(size_t(width_) * height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) kinds_.push_back(KindOf(picture.At(x, y)));
  }
  // Outside the picture counts as wall, so the edge holds the player in.
  PixelKind Kind(int x, int y) const {
    // Callers may ask for x or y of -1, or one past the far side, without a check of their own:
    // the build looks across each grid line, border lines included. The test has to come before
    // the index below, which has no room for such values.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return PixelKind::Wall;
    return kinds_[size_t(y) * width_ + x];
  }
  bool Solid(int x, int y) const { return Kind(x, y) == PixelKind::Wall; }
  bool Raised(int x, int y) const { return Kind(x, y) == PixelKind::Raised; }

 private:
  int width_, height_;
  std::vector<PixelKind> kinds_;
};

}  // namespace

// The grey test comes first, and the three colour tests exclude each other, since two channels
// cannot both lead by 64. A sum of 384 is already floor: (128, 128, 128) is Floor, (127, 128, 128)
// with 383 is Wall. Colour needs a lead over both others: (200, 100, 50) leads by 100 and is
// Finish, while (255, 200, 180) spreads by 75 but leads by just 55, so it is Unknown.
PixelKind KindOf(const unsigned char* rgb) {
  const int r = rgb[0], g = rgb[1], b = rgb[2];
  const int high = std::max({r, g, b}), low = std::min({r, g, b});
  if (high - low < 64) return (r + g + b) < 3 * 128 ? PixelKind::Wall : PixelKind::Floor;
  if (r - std::max(g, b) >= 64) return PixelKind::Finish;
  if (g - std::max(r, b) >= 64) return PixelKind::Start;
  if (b - std::max(r, g) >= 64) return PixelKind::Raised;
  return PixelKind::Unknown;
}

// Works in stages: check the pixels, find the route, then lay floors, risers and walls. The world
// is emptied at the start and the triangle budget is checked last, so after that refusal it still
// holds the route and triangles; go by the return value.
bool BuildImageWorld(const Picture& picture, double cell, double wallHeight, ImageWorld* world,
                     std::string* error) {
  *world = ImageWorld();
  const int width = picture.width, height = picture.height;
  if (width > kMaxPictureSide || height > kMaxPictureSide) {
    *error = "the picture is " + std::to_string(width) + "x" + std::to_string(height) +
             " pixels; at most " + std::to_string(kMaxPictureSide) + "x" +
             std::to_string(kMaxPictureSide) + " fit the frame budget";
    return false;
  }
  const Cells cells(picture);
  std::vector<std::pair<int, int>> starts, finishes;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const PixelKind kind = cells.Kind(x, y);
      // Stops at the first such pixel in reading order, before the starts and finishes are
      // counted, so a stray colour is reported ahead of a missing start.
      if (kind == PixelKind::Unknown) {
        const unsigned char* p = picture.At(x, y);
        *error = "pixel " + At(x, y) + " (" + std::to_string(p[0]) + ", " + std::to_string(p[1]) +
                 ", " + std::to_string(p[2]) +
                 ") is none of dark, light, green, red or blue; paint it one of them";
        return false;
      }
      if (kind == PixelKind::Start) starts.push_back({x, y});
      if (kind == PixelKind::Finish) finishes.push_back({x, y});
    }
  }
  if (starts.empty()) {
    *error = "no green pixel: paint one where the player starts";
    return false;
  }
  if (starts.size() > 1) {
    *error = "two green pixels, at " + At(starts[0].first, starts[0].second) + " and " +
             At(starts[1].first, starts[1].second) + ": the player starts at exactly one";
    return false;
  }
  if (finishes.empty()) {
    *error = "no red pixel: paint the finish red";
    return false;
  }
  const int sx = starts[0].first, sy = starts[0].second;

  // The way to the finish: the cells as a map whose walls stand between a
  // block and its neighbours, walked by the shared breadth-first search.
  std::vector<std::string> rows;
  // Draws the picture as text, 2 * height + 1 lines of 3 * width + 1 characters each: a border
  // line above each row of cells and one below the last. A picture two pixels wide begins with
  // "+--+--+".
  for (int y = 0; y <= height; ++y) {
    // A cell's mark is only wanted for the start.
    std::string line = "+";
    for (int x = 0; x < width; ++x) {
      // A side is open when both cells beside it are free, so a wall block is closed on all four
      // sides and the search cannot enter it.
      const bool open = y > 0 && y < height && !cells.Solid(x, y - 1) && !cells.Solid(x, y);
      line += open ? "  +" : "--+";
    }
    rows.push_back(line);
    if (y == height) break;
    std::string marks;
    for (int x = 0; x <= width; ++x) {
      const bool open = x > 0 && x < width && !cells.Solid(x - 1, y) && !cells.Solid(x, y);
      marks += open ? ' ' : '|';
      if (x < width) {
        const PixelKind kind = cells.Kind(x, y);
        marks += kind == PixelKind::Start ? kStartMark : kOpenMark;
        marks += ' ';
      }
    }
    rows.push_back(marks);
  }
  // The route leads to the red pixel the search reaches first, the nearest.
  CellMap map;
  if (!map.Read(rows, error)) return false;
  const CellMap::Walk walk = map.WalkFromStart();
  Cell finish{-1, -1};
  for (const Cell& c : walk.order) {
    if (cells.Kind(c.c, c.r) == PixelKind::Finish) {
      finish = c;
      break;
    }
  }
  // Still -1 when the walk met no red cell. The message names the first finish in reading order,
  // even if there are several.
  if (finish.c < 0) {
    *error = "the finish at " + At(finishes[0].first, finishes[0].second) +
             " cannot be reached from the start at " + At(sx, sy) +
             ": open a way of light pixels between them";
    return false;
  }
  // The walk records for each cell the one it was reached from, so the route is followed back from
  // the finish to the start and then reversed.
  world->path = {finish};
  while (world->path.back() != map.start()) world->path.push_back(walk.from[map.Index(world->path.back())]);
  std::reverse(world->path.begin(), world->path.end());
  for (size_t i = 0; i < world->path.size(); ++i) {
    // One entry for each path cell, the first false because nothing comes before it. Floor,
    // raised, raised, floor gives false, false, false, true.
    world->stepsDown.push_back(i > 0 && cells.Raised(world->path[i - 1].c, world->path[i - 1].r) &&
                               !cells.Raised(world->path[i].c, world->path[i].r));
  }

  // World coordinates: the start pixel's centre is the origin, +x east and
  // +z down the picture.
  auto lineX = [&](int k) { return (k - sx - 0.5) * cell; };
  auto lineZ = [&](int k) { return (k - sy - 0.5) * cell; };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const PixelKind kind = cells.Kind(x, y);
      if (kind == PixelKind::Wall) continue;
      const double level = kind == PixelKind::Raised ? kStepRise : 0;
      const double x0 = lineX(x), x1 = lineX(x + 1), z0 = lineZ(y), z1 = lineZ(y + 1);
      // A finish lies at ground level and has its corners written out here, so that its texture
      // coordinates run from 0 to 1 across the one cell.
      if (kind == PixelKind::Finish) {
        AddQuad(world->floors, {x0, level, z1, 0, 0}, {x1, level, z1, 1, 0}, {x1, level, z0, 1, 1},
                {x0, level, z0, 0, 1}, kFinishTexture);
      } else {
        AddFlat(world->floors, x0, z0, x1, z1, level, level > 0 ? kStepTexture : kFloorTexture);
      }
      // Risers on the west and north sides of a step up or down; the other
      // two sides are the neighbours' west and north.
      if (x > 0 && !cells.Solid(x - 1, y) && cells.Raised(x - 1, y) != cells.Raised(x, y))
        AddUpright(world->floors, x0, z0, x0, z1, 0, kStepRise, kWallZTexture);
      // Two raised cells side by side get no riser between them, and neither does a raised cell
      // beside a block, where the wall face already starts at height 0.
      if (y > 0 && !cells.Solid(x, y - 1) && cells.Raised(x, y - 1) != cells.Raised(x, y))
        AddUpright(world->floors, x0, z0, x1, z0, 0, kStepRise, kWallZTexture);
    }
  }
  // Wall faces where a block (or the edge) meets a floor, merged along each
  // grid line.
  auto faceAlongX = [&](int k, int x) { return cells.Solid(x, k - 1) != cells.Solid(x, k); };
  // True where exactly one side is solid. As outside counts as wall, a floor pixel on the border
  // gets a face there and a wall pixel on the border gets none.
  auto faceAlongZ = [&](int k, int y) { return cells.Solid(k - 1, y) != cells.Solid(k, y); };
  // If cells 1 and 2 of a line have a face and 0 and 3 have none, one face runs from lineX(1) to
  // lineX(3). A run does not end where the solid side changes over, so one face can have floor to
  // its north on one stretch and to its south on the next.
  for (int k = 0; k <= height; ++k) {
    for (int x = 0; x < width;) {
      if (!faceAlongX(k, x)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < width && faceAlongX(k, end)) ++end;
      AddUpright(world->walls, lineX(x), lineZ(k), lineX(end), lineZ(k), 0, wallHeight, kWallXTexture);
      x = end;
    }
  }
  for (int k = 0; k <= width; ++k) {
    for (int y = 0; y < height;) {
      if (!faceAlongZ(k, y)) {
        ++y;
        continue;
      }
      int end = y;
      while (end < height && faceAlongZ(k, end)) ++end;
      AddUpright(world->walls, lineX(k), lineZ(y), lineX(k), lineZ(end), 0, wallHeight, kWallZTexture);
      y = end;
    }
  }
  const size_t triangles = world->floors.size() + world->walls.size();
  // Measured after merging, since the count depends on how the walls run and not just on the
  // picture's size. Exactly the budget still passes.
  if (triangles > size_t(kTriangleBudget)) {
    *error = "the picture makes " + std::to_string(triangles) + " triangles, more than the " +
             std::to_string(kTriangleBudget) + " a frame holds at 60 frames a second; use fewer "
             "pixels or longer straight walls";
    return false;
  }
  return true;
}

// The number after NUMPOLLIES has to match the triangles listed below it, so both are taken from
// the same two lists; anything added to the output must be counted too.
std::string ImageWorldFile(const ImageWorld& world, const std::string& source) {
  return "// Made by vellamor-tool from-image from " + source +
         ": one pixel a cell, the green one the start.\n"
         "NUMPOLLIES " + std::to_string(world.floors.size() + world.walls.size()) + "\n\n" +
         "// Floors, steps and the finish\n" + TriangleLines(world.floors) + "// Walls\n" +
         TriangleLines(world.walls);
}

}  // namespace maze
