// The shipped maze: a hand-checked map of 10 by 10 cells turned into
// textured triangles, and the key script that walks it from start to finish.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "tools/gen_data/gen_data.h"

namespace gen {
namespace {

// S start, F finish, ^ a stair cell (two steps up in the walking direction),
// = raised floor. North, up the page, is -z; the start cell is centred on
// the origin, where the player begins facing north.
const char* const kMap[] = {
    "+--+--+--+--+--+--+--+--+--+--+",
    "|     |     |              |F |",
    "+  +  +  +--+  +--+--+--+  +  +",
    "|  |     |           |  |  |= |",
    "+  +--+  +  +--+--+  +  +--+  +",
    "|  |     |  |     |  |     |^ |",
    "+  +--+--+  +  +  +  +  +  +  +",
    "|  |           |  |  |  |  |^ |",
    "+  +  +--+--+--+  +  +--+  +  +",
    "|  |  |        |  |     |     |",
    "+  +  +  +--+--+  +--+  +--+  +",
    "|  |  |           |  |     |  |",
    "+  +  +--+--+--+  +  +  +  +  +",
    "|  |           |  |  |  |  |  |",
    "+  +--+--+  +  +  +  +  +--+  +",
    "|        |  |  |     |        |",
    "+  +--+  +--+  +--+  +--+--+--+",
    "|     |        |  |           |",
    "+--+  +--+--+  +  +--+--+--+  +",
    "|           |S |              |",
    "+--+--+--+--+--+--+--+--+--+--+",
};

const double kCell = 1.0;
const double kWallHeight = 1.5;  // 1.2 above the raised floor
// A walking player rides about 0.1 above whatever carries it, so a step lower
// than that lies under its feet and lifts it; a higher one reaches into the
// knee band and turns the walk back like a wall.
const double kStepRise = 0.075;
const int kStepsPerCell = 2;

// What the motion code does with the Up arrow held from a standstill on the
// flat: speed grows by one step per frame to 10, each step 0.08 / 25 units,
// and coasts down the same way once released, so n frames of Up (n >= 10)
// followed by 10 free frames cover 0.032 n units.
const double kUnitsPerUpFrame = 0.032;
// The first walk starts with the feet exactly on the floor, which touches
// the knee band: that frame walks back 2 steps and the next one stands.
const double kFirstWalkLoss = 0.0704;
const int kCoastFrames = 10;

struct Cell {
  int c, r;
  bool operator==(const Cell& o) const { return c == o.c && r == o.r; }
  bool operator<(const Cell& o) const { return c != o.c ? c < o.c : r < o.r; }
};

struct Vec {
  double x, y, z, u, v;
};

struct Tri {
  Vec v[3];
  const char* texture;
};

class Maze {
 public:
  Maze() {
    for (const char* row : kMap) rows_.push_back(row);
    height_ = int(rows_.size() - 1) / 2;
    width_ = int(rows_[0].size() - 1) / 3;
    for (int r = 0; r < height_; ++r) {
      if (rows_[2 * r + 1].size() != rows_[0].size() || rows_[2 * r + 2].size() != rows_[0].size())
        Fail("map rows differ in length");
      for (int c = 0; c < width_; ++c) {
        if (Mark({c, r}) == 'S') start_ = {c, r};
        if (Mark({c, r}) == 'F') finish_ = {c, r};
      }
    }
    if (start_.c < 0 || finish_.c < 0) Fail("the map needs an S and an F");
  }

  int width() const { return width_; }
  int height() const { return height_; }
  Cell start() const { return start_; }
  Cell finish() const { return finish_; }
  char Mark(Cell cell) const { return rows_[2 * cell.r + 1][3 * cell.c + 1]; }

  // Whether a wall closes the cell's side towards (dc, dr).
  bool Closed(Cell cell, int dc, int dr) const {
    if (dr != 0) return rows_[2 * cell.r + 1 + dr][3 * cell.c + 1] != ' ';
    return rows_[2 * cell.r + 1][3 * cell.c + (dc > 0 ? 3 : 0)] != ' ';
  }

  // A wall piece on horizontal grid line k (above row k) at column c.
  bool WallAlongX(int k, int c) const { return rows_[2 * k][3 * c + 1] != ' '; }
  // A wall piece on vertical grid line k (left of column k) at row r.
  bool WallAlongZ(int k, int r) const { return rows_[2 * r + 1][3 * k] != ' '; }

  // The cells from start to finish, by breadth-first search.
  std::vector<Cell> Path() const {
    std::map<Cell, Cell> from;
    std::deque<Cell> queue{start_};
    from[start_] = start_;
    while (!queue.empty()) {
      const Cell cell = queue.front();
      queue.pop_front();
      for (const auto& d : kDirections) {
        const Cell next{cell.c + d.first, cell.r + d.second};
        if (Closed(cell, d.first, d.second) || from.count(next)) continue;
        from[next] = cell;
        queue.push_back(next);
      }
    }
    if (!from.count(finish_)) Fail("the finish cannot be reached");
    std::vector<Cell> path{finish_};
    while (!(path.back() == start_)) path.push_back(from[path.back()]);
    return {path.rbegin(), path.rend()};
  }

  // World coordinates of a cell's centre: the start is at the origin.
  double CenterX(Cell cell) const { return (cell.c - start_.c) * kCell; }
  double CenterZ(Cell cell) const { return (cell.r - start_.r) * kCell; }
  double LineX(int k) const { return (k - start_.c - 0.5) * kCell; }
  double LineZ(int k) const { return (k - start_.r - 0.5) * kCell; }

  static const std::pair<int, int> kDirections[4];

  [[noreturn]] static void Fail(const char* why) {
    std::fprintf(stderr, "vellamor-gen-data: bad maze map: %s\n", why);
    std::exit(1);
  }

 private:
  std::vector<std::string> rows_;
  int width_ = 0, height_ = 0;
  Cell start_{-1, -1}, finish_{-1, -1};
};

const std::pair<int, int> Maze::kDirections[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

// Two triangles; a, b, c, d go round the quad.
void AddQuad(std::vector<Tri>& out, const Vec& a, const Vec& b, const Vec& c, const Vec& d,
             const char* texture) {
  out.push_back({{a, b, c}, texture});
  out.push_back({{a, c, d}, texture});
}

// A horizontal rectangle at height y; the texture repeats once per unit.
void AddFlat(std::vector<Tri>& out, double x0, double z0, double x1, double z1, double y,
             const char* texture) {
  AddQuad(out, {x0, y, z0, x0, -z0}, {x1, y, z0, x1, -z0}, {x1, y, z1, x1, -z1},
          {x0, y, z1, x0, -z1}, texture);
}

// An upright rectangle from (x0, z0) to (x1, z1) between heights y0 and y1;
// u runs along it in world units so neighbouring pieces line up.
void AddUpright(std::vector<Tri>& out, double x0, double z0, double x1, double z1, double y0,
                double y1, const char* texture) {
  const bool alongX = z0 == z1;
  const double u0 = alongX ? x0 : z0, u1 = alongX ? x1 : z1;
  AddQuad(out, {x0, y0, z0, u0, y0}, {x1, y0, z1, u1, y0}, {x1, y1, z1, u1, y1},
          {x0, y1, z0, u0, y1}, texture);
}

struct World {
  std::vector<Tri> floors;  // ground, stair, raised floor and finish
  std::vector<Tri> walls;
  double raisedHeight = 0;
};

World BuildWorld(const Maze& maze, const std::vector<Cell>& path) {
  World world;
  std::map<Cell, bool> onRaisedPart;
  double level = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const Cell cell = path[i];
    const char mark = maze.Mark(cell);
    const double cx = maze.CenterX(cell), cz = maze.CenterZ(cell), half = kCell / 2;
    if (mark == '^') {
      if (i == 0) Maze::Fail("a stair cannot be the start");
      // Walking direction into this cell; the steps rise along it.
      const int dc = cell.c - path[i - 1].c, dr = cell.r - path[i - 1].r;
      for (int s = 0; s < kStepsPerCell; ++s) {
        const double below = level;
        level += kStepRise;
        // Tread s spans [a, b] along the walking direction from the near edge.
        const double a = -half + kCell * s / kStepsPerCell;
        const double b = -half + kCell * (s + 1) / kStepsPerCell;
        if (dc != 0) {
          const double xa = cx + dc * a, xb = cx + dc * b;
          AddFlat(world.floors, std::fmin(xa, xb), cz - half, std::fmax(xa, xb), cz + half, level,
                  kStepTexture);
          AddUpright(world.floors, xa, cz - half, xa, cz + half, below, level, kWallZTexture);
        } else {
          const double za = cz + dr * a, zb = cz + dr * b;
          AddFlat(world.floors, cx - half, std::fmin(za, zb), cx + half, std::fmax(za, zb), level,
                  kStepTexture);
          AddUpright(world.floors, cx - half, za, cx + half, za, below, level, kWallZTexture);
        }
      }
      onRaisedPart[cell] = true;
    } else if (level > 0) {
      if (mark != '=' && mark != 'F') Maze::Fail("cells above the stair must be = or F");
      onRaisedPart[cell] = true;
    } else if (mark == '=') {
      Maze::Fail("raised floor before any stair");
    }
    if (mark == 'F') {
      // One whole picture on the tile, its frame along the tile's edges.
      AddQuad(world.floors, {cx - half, level, cz + half, 0, 0}, {cx + half, level, cz + half, 1, 0},
              {cx + half, level, cz - half, 1, 1}, {cx - half, level, cz - half, 0, 1},
              kFinishTexture);
    } else if (mark != '^') {
      AddFlat(world.floors, cx - half, cz - half, cx + half, cz + half, level,
              level > 0 ? kStepTexture : kFloorTexture);
    }
  }
  world.raisedHeight = level;
  // A raised cell may open only onto the path, or a player could walk off a
  // ledge nobody drew a side for.
  for (size_t i = 0; i < path.size(); ++i) {
    if (!onRaisedPart.count(path[i])) continue;
    int openings = 0;
    for (const auto& d : Maze::kDirections) openings += !maze.Closed(path[i], d.first, d.second);
    const int expected = i + 1 < path.size() ? 2 : 1;
    if (openings != expected) Maze::Fail("the stair and raised floor must be a plain corridor");
  }
  // Ground under every cell off the way to the finish.
  for (int r = 0; r < maze.height(); ++r) {
    for (int c = 0; c < maze.width(); ++c) {
      const Cell cell{c, r};
      bool onPath = false;
      for (const Cell& p : path) onPath = onPath || p == cell;
      if (onPath) continue;
      if (maze.Mark(cell) != ' ') Maze::Fail("a marked cell is off the way to the finish");
      const double cx = maze.CenterX(cell), cz = maze.CenterZ(cell), h = kCell / 2;
      AddFlat(world.floors, cx - h, cz - h, cx + h, cz + h, 0, kFloorTexture);
    }
  }
  // Walls, merged into straight runs. They meet exactly at grid corners, so a
  // player's footprint can never pass between two of them.
  for (int k = 0; k <= maze.height(); ++k) {
    for (int c = 0; c < maze.width();) {
      if (!maze.WallAlongX(k, c)) {
        ++c;
        continue;
      }
      int end = c;
      while (end < maze.width() && maze.WallAlongX(k, end)) ++end;
      const double z = maze.LineZ(k);
      AddUpright(world.walls, maze.LineX(c), z, maze.LineX(end), z, 0, kWallHeight, kWallXTexture);
      c = end;
    }
  }
  for (int k = 0; k <= maze.width(); ++k) {
    for (int r = 0; r < maze.height();) {
      if (!maze.WallAlongZ(k, r)) {
        ++r;
        continue;
      }
      int end = r;
      while (end < maze.height() && maze.WallAlongZ(k, end)) ++end;
      const double x = maze.LineX(k);
      AddUpright(world.walls, x, maze.LineZ(r), x, maze.LineZ(end), 0, kWallHeight, kWallZTexture);
      r = end;
    }
  }
  return world;
}

// Shortest decimal form: no trailing zeros, no negative zero.
std::string Num(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.4f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

void Append(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

void AppendTriangles(Bytes& out, const std::vector<Tri>& tris) {
  for (const Tri& t : tris) {
    for (const Vec& v : t.v) {
      // The loader negates the first number, so it is written negated.
      Append(out, Num(-v.x) + " " + Num(v.y) + " " + Num(v.z) + " " + Num(v.u) + " " +
                      Num(v.v) + "\n");
    }
    Append(out, std::string("#") + t.texture + "\n\n");
  }
}

Bytes WorldFile(const World& world) {
  Bytes out;
  Append(out,
         "// Vellamor's maze, written by vellamor-gen-data: change the generator, not this file.\n"
         "// S start (the origin, facing north), F finish, ^ stair, = raised floor; north is -z.\n");
  for (const char* row : kMap) Append(out, std::string("//   ") + row + "\n");
  Append(out,
         "// Each triangle: three lines 'x y z u v' (x is written negated), then '#TEXTURE'.\n"
         "NUMPOLLIES " + std::to_string(world.floors.size() + world.walls.size()) + "\n\n");
  Append(out, "// Floors, the stair and the finish\n");
  AppendTriangles(out, world.floors);
  Append(out, "// Walls\n");
  AppendTriangles(out, world.walls);
  return out;
}

// Heading in degrees for walking towards (dc, dr): north is 0 and a larger
// heading faces further left.
int HeadingFor(int dc, int dr) {
  if (dr < 0) return 0;
  if (dc < 0) return 90;
  if (dr > 0) return 180;
  return -90;
}

Bytes RouteFile(const Maze& maze, const std::vector<Cell>& path, double raisedHeight) {
  Bytes out;
  Append(out,
         "# From the start to the finish of the shipped maze, keys only: walk each\n"
         "# straight stretch, coast to a stop on the last cell's centre, turn on\n"
         "# the spot. The last stretch climbs the stair (" +
             Num(raisedHeight) +
             " up) and walks onto the finish.\n"
             "# Written by vellamor-gen-data. Check: vellamor-tool replay . tools/routes/finish.replay\n");
  int heading = 0;
  double x = 0, z = 0;  // where the player should be
  bool first = true;
  size_t i = 0;
  while (i + 1 < path.size()) {
    const int dc = path[i + 1].c - path[i].c, dr = path[i + 1].r - path[i].r;
    size_t j = i + 1;
    while (j + 1 < path.size() && path[j + 1].c - path[j].c == dc && path[j + 1].r - path[j].r == dr) ++j;
    const int target = HeadingFor(dc, dr);
    int turn = ((target - heading) % 360 + 540) % 360 - 180;
    if (turn == -180) turn = 180;
    if (turn > 0) Append(out, std::to_string(turn) + " LEFT 0 0\n");
    if (turn < 0) Append(out, std::to_string(-turn) + " RIGHT 0 0\n");
    heading = target;
    const std::string where = "(" + std::to_string(path[j].c) + "," + std::to_string(path[j].r) + ")";
    if (j + 1 == path.size()) {
      // The run ends on the finish tile, well before this many frames.
      Append(out, "# on to the finish " + where + "\n1500 UP 0 0\n");
      break;
    }
    const double distance = (maze.CenterX(path[j]) - x) * dc + (maze.CenterZ(path[j]) - z) * dr;
    const double loss = first ? kFirstWalkLoss : 0;
    const long frames = std::lround((distance + loss) / kUnitsPerUpFrame);
    const double walked = frames * kUnitsPerUpFrame - loss;
    x += dc * walked;
    z += dr * walked;
    first = false;
    Append(out, "# to " + where + "\n" + std::to_string(frames) + " UP 0 0\n" +
                    std::to_string(kCoastFrames) + " - 0 0\n");
    i = j;
  }
  return out;
}

}  // namespace

std::vector<OutputFile> MakeMazeAndRoute() {
  const Maze maze;
  const std::vector<Cell> path = maze.Path();
  const World world = BuildWorld(maze, path);
  return {{"data/world.txt", WorldFile(world)},
          {"tools/routes/finish.replay", RouteFile(maze, path, world.raisedHeight)}};
}

}  // namespace gen
