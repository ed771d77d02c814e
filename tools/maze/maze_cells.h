// The map of cells a maze is drawn as: a text drawing of "+--+" rows and "|"
// walls with a mark in each cell, read into walls between cells, the start,
// the finish, the stairs and the raised floor, and the way from start to finish.
#ifndef VELLAMOR_TOOLS_MAZE_CELLS_H
#define VELLAMOR_TOOLS_MAZE_CELLS_H

#include <string>
#include <vector>

namespace maze {

struct Cell {
  int c, r;  // column from the west, row from the north
  bool operator==(const Cell& o) const { return c == o.c && r == o.r; }
  bool operator!=(const Cell& o) const { return !(*this == o); }
};

// North, west, south, east, as steps in (column, row); north, up the
// drawing, is -z in the world.
extern const Cell kSteps[4];

// Marks in a cell of the drawing.
const char kStartMark = 'S';
const char kFinishMark = 'F';
const char kStairMark = '^';   // two steps up, away from the cell it is entered from
const char kRaisedMark = '=';  // floor at the height of the last stair
const char kOpenMark = ' ';

class CellMap {
 public:
  // Reads a drawing whose every cell is three characters wide and one row
  // high between "+--+" lines. False with *error set when it is not one, or
  // has no S; a map without F has no finish (-1, -1) and no way through.
  bool Read(const std::vector<std::string>& rows, std::string* error);

  const std::vector<std::string>& rows() const { return rows_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Cell start() const { return start_; }
  Cell finish() const { return finish_; }
  char Mark(Cell cell) const { return rows_[2 * cell.r + 1][3 * cell.c + 1]; }

  // Whether a wall closes the cell's side towards `step`.
  bool Closed(Cell cell, Cell step) const;
  // A wall piece on horizontal grid line k (above row k) at column c.
  bool WallAlongX(int k, int c) const { return rows_[2 * k][3 * c + 1] != ' '; }
  // A wall piece on vertical grid line k (left of column k) at row r.
  bool WallAlongZ(int k, int r) const { return rows_[2 * r + 1][3 * k] != ' '; }

  size_t Index(Cell cell) const { return size_t(cell.r) * width_ + cell.c; }

  // A breadth-first walk from the start over open sides: the cells in the
  // order reached, and for each cell (by Index) the one it was reached from
  // ({-1, -1} for a cell never reached; the start's is itself).
  struct Walk {
    std::vector<Cell> order;
    std::vector<Cell> from;
  };
  Walk WalkFromStart() const;

  // The cells from start to finish along that walk, so the shortest way;
  // empty when the finish cannot be reached.
  std::vector<Cell> Path() const;

 private:
  std::vector<std::string> rows_;
  int width_ = 0, height_ = 0;
  Cell start_{-1, -1}, finish_{-1, -1};
};

}  // namespace maze

#endif  // VELLAMOR_TOOLS_MAZE_CELLS_H
