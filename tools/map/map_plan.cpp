// Walls by the collision rules, and the map's frame.
#include "tools/map/map_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/map/box_grid.h"
#include "player/game_rules.h"
#include "tools/map/collision_probe.h"

namespace {

// Decides what is wall and how the world fits the picture, in two independent halves.
// ClassifySurfaces boxes the finite triangles, finds the floor under each through a BoxGrid and
// lets ProbeTriangle judge it from there. FitMap settles scale and offsets once, and the MapFrame
// it returns then turns world positions into pixels.
const double kReach = kFootprintHalfWidth;

struct Box {
  float minX, maxX, minY, maxY, minZ, maxZ;
};

Box BoxOf(const Triangle& t) {
  Box b{t.vertex[0].x, t.vertex[0].x, t.vertex[0].y, t.vertex[0].y, t.vertex[0].z, t.vertex[0].z};
  for (const Vertex& v : t.vertex) {
    b.minX = std::min(b.minX, v.x);
    b.maxX = std::max(b.maxX, v.x);
    b.minY = std::min(b.minY, v.y);
    b.maxY = std::max(b.maxY, v.y);
    b.minZ = std::min(b.minZ, v.z);
    b.maxZ = std::max(b.maxZ, v.z);
  }
  return b;
}

bool Finite(const Triangle& t) {
  for (const Vertex& v : t.vertex) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
  }
  return true;
}

// A player can touch both boxes at once.
bool WithinReach(const Box& a, const Box& b) {
  return a.minX - b.maxX <= 2 * kReach && b.minX - a.maxX <= 2 * kReach &&
         a.minZ - b.maxZ <= 2 * kReach && b.minZ - a.maxZ <= 2 * kReach;
}

}  // namespace

std::vector<Surface> ClassifySurfaces(const Triangle* triangles, int count, Progress* progress) {
  std::vector<Surface> surfaces(count > 0 ? count : 0, Surface::Skip);
  std::vector<Box> boxes(surfaces.size());
  for (int i = 0; i < count; ++i) {
    // Boxes of non-finite triangles stay zero and are never read, since the grid does not file
    // those triangles.
    if (Finite(triangles[i])) boxes[i] = BoxOf(triangles[i]);
  }
  // Only triangles within the player's reach can be the floor below; the
  // grid's cells are padded past that reach, rounding included.
  const BoxGrid grid(triangles, count, 2 * kReach + 1e-6);
  for (int i = 0; i < count; ++i) {
    if (progress != nullptr) progress->Step("finding walls", i, count);
    if (!Finite(triangles[i])) continue;
    const Box& box = boxes[i];
    float floor = -std::numeric_limits<float>::infinity();
    grid.ForEachNear(box.minX, box.maxX, box.minZ, box.maxZ, [&](int32_t j) {
      // A flat triangle passes this test against itself and so can be its own floor. The grid may
      // visit j twice, which taking the maximum makes harmless.
      if (boxes[j].maxY > box.minY || !WithinReach(box, boxes[j])) return;
      floor = std::max(floor, boxes[j].maxY);
    });
    // Nothing lies below, so the player is stood at the triangle's own bottom.
    if (floor == -std::numeric_limits<float>::infinity()) floor = box.minY;
    // Resting on a floor, the feet are just above its top, never on it.
    const float feet = std::nextafter(floor, std::numeric_limits<float>::infinity());
    const Contact contact = ProbeTriangle(triangles[i], (box.minX + box.maxX) / 2,
                                          feet, (box.minZ + box.maxZ) / 2);
    surfaces[i] = contact.wall ? Surface::Wall : Surface::Floor;
  }
  return surfaces;
}

int MapFrame::Column(double x) const {
  // floor, not a bare cast, which would pull positions just before minX into the plan's first
  // column: -0.5 must give -1, not 0. The result is not clipped to the picture.
  return left + static_cast<int>(std::floor((x - minX) * scale));
}

int MapFrame::Row(double z) const {
  return top + static_cast<int>(std::floor((z - minZ) * scale));
}

MapFrame FitMap(double minX, double maxX, double minZ, double maxZ, int maxPlanPixels,
                double maxScale, int margin, int footer) {
  MapFrame frame;
  // A world of one point still gets a plan one unit across.
  if (maxX - minX < 1) {
    // Widens about the middle, so 3 to 3 becomes 2.5 to 3.5; this also keeps extent above zero for
    // the division below.
    const double middle = (minX + maxX) / 2;
    minX = middle - 0.5;
    maxX = middle + 0.5;
  }
  if (maxZ - minZ < 1) {
    const double middle = (minZ + maxZ) / 2;
    minZ = middle - 0.5;
    maxZ = middle + 0.5;
  }
  const double extent = std::max(maxX - minX, maxZ - minZ);
  // The longer side sets one scale for both axes: 200 units in 1000 pixels give 5, unless maxScale
  // is lower.
  frame.scale = std::min(maxScale, maxPlanPixels / extent);
  frame.minX = minX;
  frame.minZ = minZ;
  frame.left = margin;
  frame.top = margin;
  // The extra pixel holds maxX itself. Ten units at scale 5 with margin 8 make 67 columns; maxX
  // lands in column 58, leaving 8 after it.
  frame.width = margin * 2 + static_cast<int>(std::ceil((maxX - minX) * frame.scale)) + 1;
  frame.height = margin * 2 + footer + static_cast<int>(std::ceil((maxZ - minZ) * frame.scale)) + 1;
  return frame;
}

double ScaleBarUnits(double scale, double maxPixels) {
  double best = 0;
  for (int power = -6; power <= 9; ++power) {
    for (double step : {1.0, 2.0, 5.0}) {
      const double units = step * std::pow(10.0, power);
      // Candidates only grow, so the last that fits is the longest: at scale 5 and 120 pixels, 20
      // units (100 pixels) fit and 50 do not. The result stays 0 when even the smallest is too
      // long.
      if (units * scale <= maxPixels) best = units;
    }
  }
  return best;
}
