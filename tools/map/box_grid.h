// Triangles' boxes over x and z in a uniform grid, so that a question about
// one place meets only the triangles near it rather than all of them.
#ifndef VELLAMOR_TOOLS_BOX_GRID_H
#define VELLAMOR_TOOLS_BOX_GRID_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/world_types.h"

class BoxGrid {
 public:
  // Files every triangle whose corners are all finite, its x,z box widened
  // by `pad` world units on every side.
  BoxGrid(const Triangle* triangles, int32_t count, double pad);

  // Calls visit(i) for every filed triangle whose widened box may meet the
  // box [minX, maxX] x [minZ, maxZ]: at least each one that does, in no
  // particular order, some more than once.
  template <typename Visit>
  void ForEachNear(double minX, double maxX, double minZ, double maxZ, Visit visit) const {
    for (int32_t i : wide_) visit(i);
    if (columns_ == 0) return;
    const int c0 = Column(minX), c1 = Column(maxX), r0 = Row(minZ), r1 = Row(maxZ);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        const size_t cell = static_cast<size_t>(r) * columns_ + c;
        for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) visit(entries_[k]);
      }
    }
  }

 private:
  int Column(double x) const;
  int Row(double z) const;

  double minX_ = 0, minZ_ = 0;  // world units at the grid's corner
  double cell_ = 1;             // world units a side
  int columns_ = 0, rows_ = 0;
  std::vector<uint32_t> cellStart_;  // per cell, into entries_; one more at the end
  std::vector<int32_t> entries_;     // triangle indices, cell by cell
  std::vector<int32_t> wide_;        // triangles too wide to file cell by cell
};

#endif  // VELLAMOR_TOOLS_BOX_GRID_H
