// The backtracker, the finish, the stairs, and the drawing that holds them.
// Chosen over Wilson's uniform trees: its long winding corridors give a long
// way from start to finish with straight stretches for the stairs, and
// fewer, longer wall runs, so more cells fit the frame budget.
#include "tools/maze/maze_generate.h"

#include <utility>

#include "tools/maze/maze_cells.h"
#include "tools/maze/seeded_random.h"

namespace maze {
namespace {

// A walking player rises 0.0014 a frame and covers 0.032: about 1.7 cells
// to top a step, 2.3 to rise from the start's floor to its riding height.
// Turns on the way cost a little walking each.
const size_t kFirstStairCell = 4;  // cells from the start
const size_t kStairSpacing = 3;    // cells between stairs

class Grid {
 public:
  Grid(int width, int height)
      : width_(width), height_(height),
        alongX_(size_t(height + 1) * width, true),
        alongZ_(size_t(width + 1) * height, true),
        marks_(size_t(width) * height, kOpenMark) {}

  bool Inside(Cell cell) const {
    return cell.c >= 0 && cell.r >= 0 && cell.c < width_ && cell.r < height_;
  }
  size_t Index(Cell cell) const { return size_t(cell.r) * width_ + cell.c; }
  char& Mark(Cell cell) { return marks_[Index(cell)]; }

  // The wall on the cell's side towards `step` (a neighbour inside).
  std::vector<bool>::reference Wall(Cell cell, Cell step) {
    if (step.r != 0) return alongX_[size_t(cell.r + (step.r > 0)) * width_ + cell.c];
    return alongZ_[size_t(cell.c + (step.c > 0)) * height_ + cell.r];
  }

  std::vector<std::string> Drawing() const {
    std::vector<std::string> rows;
    for (int k = 0; k <= height_; ++k) {
      std::string line = "+";
      for (int c = 0; c < width_; ++c) line += alongX_[size_t(k) * width_ + c] ? "--+" : "  +";
      rows.push_back(line);
      if (k == height_) break;
      std::string cells;
      for (int c = 0; c <= width_; ++c) {
        cells += alongZ_[size_t(c) * height_ + k] ? '|' : ' ';
        if (c < width_) cells += std::string(1, marks_[size_t(k) * width_ + c]) + ' ';
      }
      rows.push_back(cells);
    }
    return rows;
  }

 private:
  int width_, height_;
  std::vector<bool> alongX_;  // grid line k (above row k) at column c: k * width + c
  std::vector<bool> alongZ_;  // grid line k (left of column k) at row r: k * height + r
  std::vector<char> marks_;
};

}  // namespace

std::vector<std::string> RandomMazeDrawing(uint64_t seed, int width, int height, int stairs) {
  SeededRandom random(seed);
  Grid grid(width, height);
  const Cell start{width / 2, height - 1};

  std::vector<bool> seen(size_t(width) * height, false);
  std::vector<Cell> stack{start};
  seen[grid.Index(start)] = true;
  while (!stack.empty()) {
    const Cell cell = stack.back();
    Cell choices[4];
    int count = 0;
    for (const Cell& step : kSteps) {
      const Cell next{cell.c + step.c, cell.r + step.r};
      if (grid.Inside(next) && !seen[grid.Index(next)]) choices[count++] = step;
    }
    if (count == 0) {
      stack.pop_back();
      continue;
    }
    const Cell step = choices[random.Below(count)];
    const Cell next{cell.c + step.c, cell.r + step.r};
    grid.Wall(cell, step) = false;
    seen[grid.Index(next)] = true;
    stack.push_back(next);
  }

  grid.Mark(start) = kStartMark;
  CellMap map;
  std::string error;
  map.Read(grid.Drawing(), &error);
  // The walk reaches cells in order of distance: the first found at the
  // largest distance is the finish.
  const CellMap::Walk walk = map.WalkFromStart();
  std::vector<int> distance(walk.from.size(), 0);
  Cell finish = start;
  for (const Cell& cell : walk.order) {
    if (cell == start) continue;
    const Cell from = walk.from[grid.Index(cell)];
    distance[grid.Index(cell)] = distance[grid.Index(from)] + 1;
    if (distance[grid.Index(cell)] > distance[grid.Index(finish)]) finish = cell;
  }
  grid.Mark(finish) = kFinishMark;

  // The way from the start to the finish; its straight corridor cells may
  // hold a stair, far enough from the start and from each other that the
  // walking player has risen above each step before it meets the next.
  std::vector<Cell> way{finish};
  while (way.back() != start) way.push_back(walk.from[grid.Index(way.back())]);
  std::vector<Cell> path(way.rbegin(), way.rend());
  std::vector<size_t> candidates;
  for (size_t i = kFirstStairCell; i + 1 < path.size(); ++i) {
    const Cell step{path[i].c - path[i - 1].c, path[i].r - path[i - 1].r};
    int openings = 0;
    for (const Cell& s : kSteps) openings += map.Closed(path[i], s) ? 0 : 1;
    if (openings == 2 && !map.Closed(path[i], step)) candidates.push_back(i);
  }
  // A seeded shuffle, then the first that keep their distance.
  for (size_t i = candidates.size(); i > 1; --i) {
    std::swap(candidates[i - 1], candidates[size_t(random.Below(int(i)))]);
  }
  std::vector<size_t> chosen;
  for (size_t i : candidates) {
    if (int(chosen.size()) == stairs) break;
    bool apart = true;
    for (size_t j : chosen) apart = apart && (i > j ? i - j : j - i) >= kStairSpacing;
    if (apart) chosen.push_back(i);
  }
  for (size_t i : chosen) grid.Mark(path[i]) = kStairMark;
  // Everything reached through a stair stands on raised floor.
  std::vector<bool> raised(walk.from.size(), false);
  for (const Cell& cell : walk.order) {
    if (cell == start) continue;
    const Cell from = walk.from[grid.Index(cell)];
    raised[grid.Index(cell)] = raised[grid.Index(from)] || grid.Mark(from) == kStairMark;
    if (raised[grid.Index(cell)] && grid.Mark(cell) == kOpenMark) grid.Mark(cell) = kRaisedMark;
  }
  return grid.Drawing();
}

}  // namespace maze
