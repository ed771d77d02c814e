// The grid's cells are sized from the world's extent and its triangles'
// typical size, so that most triangles sit in a few cells and a cell holds a
// few triangles; the rare triangle that would fill many cells is kept aside.
#include "tools/map/box_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// A triangle covering more cells than this is asked about by every query.
const int64_t kMostCells = 64;

struct Extent {
  double minX, maxX, minZ, maxZ;
};

bool ExtentOf(const Triangle& t, double pad, Extent* e) {
  for (const Vertex& v : t.vertex) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
  }
  e->minX = std::min({t.vertex[0].x, t.vertex[1].x, t.vertex[2].x}) - pad;
  e->maxX = std::max({t.vertex[0].x, t.vertex[1].x, t.vertex[2].x}) + pad;
  e->minZ = std::min({t.vertex[0].z, t.vertex[1].z, t.vertex[2].z}) - pad;
  e->maxZ = std::max({t.vertex[0].z, t.vertex[1].z, t.vertex[2].z}) + pad;
  return true;
}

}  // namespace

// Places beyond the grid fall in its edge cells, which keeps every overlap;
// a place that is not a number falls in the first, never outside the grid.
int BoxGrid::Column(double x) const {
  const double c = std::floor((x - minX_) / cell_);
  return !(c >= 0) ? 0 : c >= columns_ ? columns_ - 1 : static_cast<int>(c);
}

int BoxGrid::Row(double z) const {
  const double r = std::floor((z - minZ_) / cell_);
  return !(r >= 0) ? 0 : r >= rows_ ? rows_ - 1 : static_cast<int>(r);
}

BoxGrid::BoxGrid(const Triangle* triangles, int32_t count, double pad) {
  // The world's extent, and the sizes of a sample of triangles.
  double maxX = 0, maxZ = 0;
  bool any = false;
  int64_t filed = 0;
  std::vector<double> sizes;
  const int32_t sampleStep = std::max<int32_t>(1, count / 4096);
  for (int32_t i = 0; i < count; ++i) {
    Extent e;
    if (!ExtentOf(triangles[i], pad, &e)) continue;
    if (!any) {
      minX_ = e.minX, maxX = e.maxX, minZ_ = e.minZ, maxZ = e.maxZ;
      any = true;
    }
    minX_ = std::min(minX_, e.minX);
    maxX = std::max(maxX, e.maxX);
    minZ_ = std::min(minZ_, e.minZ);
    maxZ = std::max(maxZ, e.maxZ);
    ++filed;
    if (i % sampleStep == 0) sizes.push_back(std::max(e.maxX - e.minX, e.maxZ - e.minZ));
  }
  if (!any) return;
  // Cells about as large as a typical triangle, and no more cells than
  // triangles.
  std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
  const double typical = sizes[sizes.size() / 2];
  const double area = std::max(maxX - minX_, 1e-9) * std::max(maxZ - minZ_, 1e-9);
  cell_ = std::max(typical, std::sqrt(area / static_cast<double>(filed)));
  if (!(cell_ > 0) || !std::isfinite(cell_)) cell_ = 1;
  auto span = [this](double extent) { return static_cast<int>(std::min(1.0 + extent / cell_, 65536.0)); };
  columns_ = span(maxX - minX_);
  rows_ = span(maxZ - minZ_);
  while (static_cast<int64_t>(columns_) * rows_ > 2 * filed + 16) {
    cell_ *= 1.5;
    columns_ = span(maxX - minX_);
    rows_ = span(maxZ - minZ_);
  }

  // Two passes: count each cell's triangles, then file them.
  const size_t cells = static_cast<size_t>(columns_) * rows_;
  cellStart_.assign(cells + 1, 0);
  auto eachCell = [&](const Extent& e, auto act) {
    const int c0 = Column(e.minX), c1 = Column(e.maxX), r0 = Row(e.minZ), r1 = Row(e.maxZ);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) act(static_cast<size_t>(r) * columns_ + c);
    }
  };
  auto isWide = [&](const Extent& e) {
    return static_cast<int64_t>(Column(e.maxX) - Column(e.minX) + 1) * (Row(e.maxZ) - Row(e.minZ) + 1) >
           kMostCells;
  };
  for (int32_t i = 0; i < count; ++i) {
    Extent e;
    if (!ExtentOf(triangles[i], pad, &e)) continue;
    if (isWide(e)) {
      wide_.push_back(i);
      continue;
    }
    eachCell(e, [&](size_t cell) { ++cellStart_[cell + 1]; });
  }
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  entries_.resize(cellStart_[cells]);
  std::vector<uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
  for (int32_t i = 0; i < count; ++i) {
    Extent e;
    if (!ExtentOf(triangles[i], pad, &e) || isWide(e)) continue;
    eachCell(e, [&](size_t cell) { entries_[next[cell]++] = i; });
  }
}
