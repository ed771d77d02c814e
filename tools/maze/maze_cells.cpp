// Reading a maze drawing and finding the way through it.
#include "tools/maze/maze_cells.h"

namespace maze {

// The order settles ties: WalkFromStart reaches equally distant cells in it, and RandomMazeDrawing
// picks among neighbours listed in it, so reordering changes the maze a seed gives.
const Cell kSteps[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

bool CellMap::Read(const std::vector<std::string>& rows, std::string* error) {
  *this = CellMap();
  rows_ = rows;
  // W by H cells take 2H + 1 rows of 3W + 1 characters: 5 rows of 10 make 3 by 2 cells.
  if (rows_.size() < 3 || rows_.size() % 2 == 0 || rows_[0].size() < 4 || rows_[0].size() % 3 != 1) {
    *error = "the drawing is not rows of three-character cells between '+--+' lines";
    return false;
  }
  height_ = int(rows_.size() - 1) / 2;
  width_ = int(rows_[0].size() - 1) / 3;
  // Mark and Closed trust width_ for every row, so a shorter one would be read past its end.
  for (const std::string& row : rows_) {
    if (row.size() != rows_[0].size()) {
      *error = "map rows differ in length";
      return false;
    }
  }
  for (int r = 0; r < height_; ++r) {
    for (int c = 0; c < width_; ++c) {
      if (Mark({c, r}) == kStartMark) start_ = {c, r};
      if (Mark({c, r}) == kFinishMark) finish_ = {c, r};
    }
  }
  // A missing F passes: RandomMazeDrawing reads its map before it has chosen a finish.
  if (start_.c < 0) {
    *error = "the map needs an S and an F";
    return false;
  }
  return true;
}

bool CellMap::Closed(Cell cell, Cell step) const {
  const Cell next{cell.c + step.c, cell.r + step.r};
  if (next.c < 0 || next.r < 0 || next.c >= width_ || next.r >= height_) return true;
  // For cell (2, 1), the north side is row 2, character 7, and the east side row 3, character 9.
  if (step.r != 0) return rows_[2 * cell.r + 1 + step.r][3 * cell.c + 1] != ' ';
  return rows_[2 * cell.r + 1][3 * cell.c + (step.c > 0 ? 3 : 0)] != ' ';
}

CellMap::Walk CellMap::WalkFromStart() const {
  const Cell none{-1, -1};
  Walk walk;
  walk.from.assign(size_t(width_) * height_, none);
  walk.from[Index(start_)] = start_;
  walk.order.push_back(start_);
  for (size_t i = 0; i < walk.order.size(); ++i) {
    // A copy, since push_back below may move the cells of order.
    const Cell cell = walk.order[i];
    for (const Cell& step : kSteps) {
      const Cell next{cell.c + step.c, cell.r + step.r};
      if (Closed(cell, step) || walk.from[Index(next)] != none) continue;
      walk.from[Index(next)] = cell;
      walk.order.push_back(next);
    }
  }
  return walk;
}

std::vector<Cell> CellMap::Path() const {
  if (finish_.c < 0) return {};
  const Walk walk = WalkFromStart();
  if (walk.from[Index(finish_)] == Cell{-1, -1}) return {};
  std::vector<Cell> path{finish_};
  while (path.back() != start_) path.push_back(walk.from[Index(path.back())]);
  return {path.rbegin(), path.rend()};
}

}  // namespace maze
