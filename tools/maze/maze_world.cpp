// Cells into triangles: every floor at its cell's height, stairs rising away
// from the cell they are entered from, walls along the grid lines.
#include "tools/maze/maze_world.h"

#include <algorithm>
#include <cmath>

namespace maze {
namespace {

// World coordinates of a cell's centre: the start is at the origin.
double CenterX(const CellMap& map, Cell cell) { return (cell.c - map.start().c) * kCell; }
double CenterZ(const CellMap& map, Cell cell) { return (cell.r - map.start().r) * kCell; }
double LineX(const CellMap& map, int k) { return (k - map.start().c - 0.5) * kCell; }
double LineZ(const CellMap& map, int k) { return (k - map.start().r - 0.5) * kCell; }

// The floor of one cell whose foot is at `level` into `out`. A
// stair rises along `entered`, the step by which it is entered.
void AddCellFloor(const CellMap& map, Cell cell, double level, Cell entered, int stairSteps,
                  std::vector<Tri>& out) {
  const char mark = map.Mark(cell);
  const double cx = CenterX(map, cell), cz = CenterZ(map, cell), half = kCell / 2;
  if (mark == kStairMark) {
    const int dc = entered.c, dr = entered.r;
    for (int s = 0; s < stairSteps; ++s) {
      const double below = level;
      level += kStepRise;
      // Tread s spans [a, b] along the walking direction from the near edge.
      const double a = -half + kCell * s / stairSteps;
      const double b = -half + kCell * (s + 1) / stairSteps;
      if (dc != 0) {
        const double xa = cx + dc * a, xb = cx + dc * b;
        AddFlat(out, std::fmin(xa, xb), cz - half, std::fmax(xa, xb), cz + half, level, kStepTexture);
        AddUpright(out, xa, cz - half, xa, cz + half, below, level, kWallZTexture);
      } else {
        const double za = cz + dr * a, zb = cz + dr * b;
        AddFlat(out, cx - half, std::fmin(za, zb), cx + half, std::fmax(za, zb), level, kStepTexture);
        AddUpright(out, cx - half, za, cx + half, za, below, level, kWallZTexture);
      }
    }
  } else if (mark == kFinishMark) {
    // One whole picture on the tile, its frame along the tile's edges.
    AddQuad(out, {cx - half, level, cz + half, 0, 0}, {cx + half, level, cz + half, 1, 0},
            {cx + half, level, cz - half, 1, 1}, {cx - half, level, cz - half, 0, 1}, kFinishTexture);
  } else {
    AddFlat(out, cx - half, cz - half, cx + half, cz + half, level,
            level > 0 ? kStepTexture : kFloorTexture);
  }
}

// Whether `other` is the cell at the foot of `stair`, the one cell that
// meets it lower down.
bool AtFootOf(const CellMap& map, Cell stair, Cell other, const std::vector<Cell>& from) {
  return map.Mark(stair) == kStairMark && from[map.Index(stair)] == other;
}

}  // namespace

bool BuildMazeWorld(const CellMap& map, int stairSteps, MazeWorld* world, std::string* error) {
  *world = MazeWorld();
  if (map.finish().c < 0) {
    *error = "the map needs an S and an F";
    return false;
  }
  const CellMap::Walk walk = map.WalkFromStart();
  const Cell none{-1, -1};
  // Heights (world units) of each cell's floor, at the top of a stair and at
  // its foot, and the step each cell was entered by.
  std::vector<double> level(walk.from.size(), 0), foot(walk.from.size(), 0);
  std::vector<Cell> entered(walk.from.size(), Cell{0, -1});
  for (const Cell& cell : walk.order) {
    if (cell == map.start()) continue;
    const Cell parent = walk.from[map.Index(cell)];
    const Cell step{cell.c - parent.c, cell.r - parent.r};
    double height = level[map.Index(parent)];
    if (map.Mark(cell) == kStairMark) {
      int openings = 0;
      for (const Cell& s : kSteps) openings += !map.Closed(cell, s);
      if (openings != 2 || map.Closed(cell, step)) {
        *error = "a stair must be a straight corridor";
        return false;
      }
      for (int s = 0; s < stairSteps; ++s) height += kStepRise;
    }
    foot[map.Index(cell)] = level[map.Index(parent)];
    level[map.Index(cell)] = height;
    entered[map.Index(cell)] = step;
  }
  for (int r = 0; r < map.height(); ++r) {
    for (int c = 0; c < map.width(); ++c) {
      const Cell cell{c, r};
      const char mark = map.Mark(cell);
      const bool raised = level[map.Index(cell)] > 0;
      if (mark == kStartMark && cell != map.start()) {
        *error = "the map has more than one S";
        return false;
      }
      if (mark == kRaisedMark && !raised) {
        *error = "raised floor before any stair";
        return false;
      }
      if (raised && mark != kRaisedMark && mark != kStairMark && mark != kFinishMark) {
        *error = "cells above the stair must be = or F";
        return false;
      }
      // A ledge nobody drew a side for: neighbours at different heights
      // must meet across a stair.
      for (const Cell& s : kSteps) {
        if (map.Closed(cell, s)) continue;
        const Cell next{c + s.c, r + s.r};
        if (walk.from[map.Index(next)] == none || level[map.Index(next)] == level[map.Index(cell)])
          continue;
        if (!AtFootOf(map, cell, next, walk.from) && !AtFootOf(map, next, cell, walk.from)) {
          *error = "the stair and raised floor must be a plain corridor";
          return false;
        }
      }
    }
  }
  world->path = map.Path();
  if (world->path.empty()) {
    *error = "the finish cannot be reached";
    return false;
  }
  // The way to the finish first, then every other cell row by row.
  std::vector<bool> onPath(walk.from.size(), false);
  for (const Cell& cell : world->path) {
    onPath[map.Index(cell)] = true;
    AddCellFloor(map, cell, foot[map.Index(cell)], entered[map.Index(cell)], stairSteps,
                     world->floors);
  }
  world->finishHeight = level[map.Index(map.finish())];
  double highest = 0;
  for (int r = 0; r < map.height(); ++r) {
    for (int c = 0; c < map.width(); ++c) {
      const Cell cell{c, r};
      highest = std::max(highest, level[map.Index(cell)]);
      if (!onPath[map.Index(cell)])
        AddCellFloor(map, cell, foot[map.Index(cell)], entered[map.Index(cell)], stairSteps,
                     world->floors);
    }
  }
  const double wallHeight = std::max(kLowestWall, highest + kWallAboveTop);
  AddWallRuns(
      map.width(), map.height(), [&](int k, int c) { return map.WallAlongX(k, c); },
      [&](int k, int r) { return map.WallAlongZ(k, r); }, [&](int k) { return LineX(map, k); },
      [&](int k) { return LineZ(map, k); }, wallHeight, world->walls);
  return true;
}

void AddWallRuns(int width, int height, const std::function<bool(int, int)>& alongX,
                 const std::function<bool(int, int)>& alongZ, const std::function<double(int)>& lineX,
                 const std::function<double(int)>& lineZ, double wallHeight, std::vector<Tri>& walls) {
  // One direction's runs: on each of `lines` grid lines, over `cells` cells.
  auto runs = [&](int lines, int cells, const std::function<bool(int, int)>& has, bool alongXLine) {
    for (int k = 0; k < lines; ++k) {
      for (int i = 0; i < cells;) {
        if (!has(k, i)) {
          ++i;
          continue;
        }
        int end = i;
        while (end < cells && has(k, end)) ++end;
        if (alongXLine) {
          const double z = lineZ(k);
          AddUpright(walls, lineX(i), z, lineX(end), z, 0, wallHeight, kWallXTexture);
        } else {
          const double x = lineX(k);
          AddUpright(walls, x, lineZ(i), x, lineZ(end), 0, wallHeight, kWallZTexture);
        }
        i = end;
      }
    }
  };
  runs(height + 1, width, alongX, true);
  runs(width + 1, height, alongZ, false);
}

size_t TriangleCount(const MazeWorld& world) { return world.floors.size() + world.walls.size(); }

std::string MazeWorldFile(const CellMap& map, const MazeWorld& world, const std::string& title) {
  std::string out = "// " + title + "\n" +
                    "// S start (the origin, facing north), F finish, ^ stair, = raised floor; "
                    "north is -z.\n";
  for (const std::string& row : map.rows()) out += "//   " + row + "\n";
  out += "// Each triangle: three lines 'x y z u v' (x is written negated), then '#TEXTURE'.\n"
         "NUMPOLLIES " + std::to_string(TriangleCount(world)) + "\n\n";
  out += "// Floors, the stair and the finish\n";
  out += TriangleLines(world.floors);
  out += "// Walls\n";
  out += TriangleLines(world.walls);
  return out;
}

}  // namespace maze
