// Pixels into cells: floors at the ground or one step up, risers where the
// two meet, wall faces where a block meets a floor or the picture's edge.
#include "tools/maze/image_world.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tools/maze/maze_generate.h"
#include "tools/maze/maze_world.h"

namespace maze {
namespace {

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

class Cells {
 public:
  Cells(const Picture& picture) : width_(picture.width), height_(picture.height) {
    kinds_.reserve(size_t(width_) * height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) kinds_.push_back(KindOf(picture.At(x, y)));
  }
  // Outside the picture counts as wall, so the edge holds the player in.
  PixelKind Kind(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return PixelKind::Wall;
    return kinds_[size_t(y) * width_ + x];
  }
  bool Solid(int x, int y) const { return Kind(x, y) == PixelKind::Wall; }
  bool Raised(int x, int y) const { return Kind(x, y) == PixelKind::Raised; }

 private:
  int width_, height_;
  std::vector<PixelKind> kinds_;
};

const char kSmoothingHint[] =
    "the drawing looks smoothed (anti-aliased): draw it again with smoothing off";

std::string Rgb(const unsigned char* p) {
  return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}

// True when `p` lies on the way from colour a to colour b in RGB, as the
// edge pixels of a smoothed drawing do: near the line between them, and not
// near either end (it would have matched that end).
bool Blends(const unsigned char* p, const unsigned char* a, const unsigned char* b) {
  double along = 0, length = 0;
  for (int i = 0; i < 3; ++i) {
    along += (double(p[i]) - a[i]) * (double(b[i]) - a[i]);
    length += (double(b[i]) - a[i]) * (double(b[i]) - a[i]);
  }
  if (length == 0) return false;
  const double t = along / length;
  if (t <= 0 || t >= 1) return false;
  double off = 0;
  for (int i = 0; i < 3; ++i) {
    const double d = double(p[i]) - (a[i] + t * (double(b[i]) - a[i]));
    off += d * d;
  }
  return std::sqrt(off) <= kMaxColourDistance / 4;
}

// The refusal of a pixel of no kind: its colour, the nearest match and how
// far it is, and the smoothing hint when it blends two of its neighbours.
std::string UnknownPixel(const Picture& picture, const Cells& cells, int x, int y) {
  const unsigned char* p = picture.At(x, y);
  double distance = 0;
  const PixelColour& nearest = NearestColour(p, &distance);
  std::string text = "pixel " + At(x, y) + " " + Rgb(p) + " is none of the five colours: the nearest, " +
                     nearest.name + " " + Rgb(nearest.rgb) + ", is " +
                     std::to_string(int(std::lround(distance))) + " away, more than " +
                     std::to_string(int(kMaxColourDistance));
  std::vector<const unsigned char*> around;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= picture.width || ny >= picture.height)
        continue;
      if (cells.Kind(nx, ny) == PixelKind::Unknown) continue;
      double unused = 0;
      around.push_back(NearestColour(picture.At(nx, ny), &unused).rgb);
    }
  }
  for (size_t i = 0; i < around.size(); ++i) {
    for (size_t j = i + 1; j < around.size(); ++j) {
      if (around[i] != around[j] && Blends(p, around[i], around[j])) return text + "; " + kSmoothingHint;
    }
  }
  return text + "; paint it black, white, green, red or blue";
}

}  // namespace

const PixelColour kPixelColours[5] = {
    {PixelKind::Wall, "black", {0, 0, 0}},      {PixelKind::Floor, "white", {255, 255, 255}},
    {PixelKind::Start, "green", {0, 255, 0}},   {PixelKind::Finish, "red", {255, 0, 0}},
    {PixelKind::Raised, "blue", {0, 0, 255}},
};

const PixelColour& NearestColour(const unsigned char* rgb, double* distance) {
  const PixelColour* nearest = &kPixelColours[0];
  double best = -1;
  for (const PixelColour& colour : kPixelColours) {
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += (double(rgb[i]) - colour.rgb[i]) * (double(rgb[i]) - colour.rgb[i]);
    if (best < 0 || sum < best) {
      best = sum;
      nearest = &colour;
    }
  }
  *distance = std::sqrt(best);
  return *nearest;
}

PixelKind KindOf(const unsigned char* rgb) {
  double distance = 0;
  const PixelColour& nearest = NearestColour(rgb, &distance);
  return distance <= kMaxColourDistance ? nearest.kind : PixelKind::Unknown;
}

bool BuildImageWorld(const Picture& picture, double cell, double wallHeight, ImageWorld* world,
                     std::string* error) {
  *world = ImageWorld();
  const int width = picture.width, height = picture.height;
  *error = PictureSizeRefusal(uint64_t(width), uint64_t(height), kPictureLimits);
  if (!error->empty()) return false;
  const Cells cells(picture);
  std::vector<std::pair<int, int>> starts, finishes;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const PixelKind kind = cells.Kind(x, y);
      if (kind == PixelKind::Unknown) {
        *error = UnknownPixel(picture, cells, x, y);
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
    const int ax = starts[0].first, ay = starts[0].second, bx = starts[1].first, by = starts[1].second;
    *error = "two green pixels, at " + At(ax, ay) + " and " + At(bx, by) +
             ": the player starts at exactly one";
    // Two shades of green side by side are what smoothing paints around one.
    if (std::abs(ax - bx) <= 1 && std::abs(ay - by) <= 1 &&
        std::memcmp(picture.At(ax, ay), picture.At(bx, by), 3) != 0)
      *error += std::string("; ") + kSmoothingHint;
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
  for (int y = 0; y <= height; ++y) {
    // A cell's mark is only wanted for the start.
    std::string line = "+";
    for (int x = 0; x < width; ++x) {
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
  if (finish.c < 0) {
    *error = "the finish at " + At(finishes[0].first, finishes[0].second) +
             " cannot be reached from the start at " + At(sx, sy) +
             ": open a way of light pixels between them";
    return false;
  }
  world->path = {finish};
  while (world->path.back() != map.start()) world->path.push_back(walk.from[map.Index(world->path.back())]);
  std::reverse(world->path.begin(), world->path.end());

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
      if (y > 0 && !cells.Solid(x, y - 1) && cells.Raised(x, y - 1) != cells.Raised(x, y))
        AddUpright(world->floors, x0, z0, x1, z0, 0, kStepRise, kWallZTexture);
    }
  }
  // Wall faces where a block (or the edge) meets a floor, merged along each
  // grid line.
  AddWallRuns(
      width, height, [&](int k, int x) { return cells.Solid(x, k - 1) != cells.Solid(x, k); },
      [&](int k, int y) { return cells.Solid(k - 1, y) != cells.Solid(k, y); }, lineX, lineZ, wallHeight,
      world->walls);
  const size_t triangles = world->floors.size() + world->walls.size();
  if (triangles > size_t(kTriangleBudget)) {
    *error = "the picture makes " + std::to_string(triangles) + " triangles, more than the " +
             std::to_string(kTriangleBudget) + " a frame holds at 60 frames a second; use fewer "
             "pixels or longer straight walls (an open room fits up to " + std::to_string(kLargestOpenRoom) +
             "x" + std::to_string(kLargestOpenRoom) + " with its wall border)";
    return false;
  }
  return true;
}

std::string ImageWorldFile(const ImageWorld& world, const std::string& source) {
  return "// Made by vellamor-tool from-image from " + source +
         ": one pixel a cell, the green one the start.\n"
         "NUMPOLLIES " + std::to_string(world.floors.size() + world.walls.size()) + "\n\n" +
         "// Floors, steps and the finish\n" + TriangleLines(world.floors) + "// Walls\n" +
         TriangleLines(world.walls);
}

}  // namespace maze
