// The tools' grid over triangle boxes against asking every triangle: a query
// must meet at least every triangle whose padded box meets it, whatever the
// triangles' sizes, places and numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "tools/map/box_grid.h"

namespace {

// Builds a right-angled triangle whose box runs from x to x + w and from z to z + d. The y values
// play no part in the queries, which take only x and z.
Triangle Around(float x, float z, float w, float d, float y) {
  Triangle t{};
  t.vertex[0] = {x, y, z, 0, 0};
  t.vertex[1] = {x + w, y, z, 0, 0};
  t.vertex[2] = {x, y + 1, z + d, 0, 0};
  return t;
}

TEST(BoxGrid, MeetsEveryTriangleWithinThePad) {
  std::mt19937 random(2024u);
  std::uniform_real_distribution<float> place(-500.0f, 500.0f);
  std::uniform_real_distribution<float> small(0.0f, 2.0f);
  std::vector<Triangle> world;
  for (int i = 0; i < 20000; ++i) {
    // About one triangle in fifty falls to each odd kind, so roughly 400 of each among 20000 small
    // ones.
    const int kind = static_cast<int>(random() % 50);
    if (kind == 0) {
      world.push_back(Around(place(random), place(random), 600.0f, 400.0f, 0));  // spans many cells
    } else if (kind == 1) {
      Triangle t = Around(place(random), place(random), 1, 1, 0);
      t.vertex[1].x = std::numeric_limits<float>::quiet_NaN();  // never filed
      world.push_back(t);
    } else if (kind == 2) {
      // Floats near 3.0e6 lie 0.25 apart, so the 0.5 sides survive rounding.
      world.push_back(Around(3.0e6f, -2.0e6f, 0.5f, 0.5f, 0));  // far from the rest
    } else {
      world.push_back(Around(place(random), place(random), small(random), small(random), 0));
    }
  }
  const double pad = 0.24 + 1e-6;
  const BoxGrid grid(world.data(), static_cast<int32_t>(world.size()), pad);
  for (int q = 0; q < 300; ++q) {
    // Random places stay within 500 of the origin, so every tenth query is sent to the far
    // cluster.
    const double x = q % 10 == 0 ? 3.0e6 : place(random), z = q % 10 == 0 ? -2.0e6 : place(random);
    const double w = q % 7 == 0 ? 50.0 : small(random);
    std::set<int32_t> met;
    // The set folds repeats, so a triangle reported more than once still passes.
    grid.ForEachNear(x, x + w, z, z + w, [&](int32_t i) { met.insert(i); });
    for (size_t i = 0; i < world.size(); ++i) {
      const Triangle& t = world[i];
      bool finite = true;
      double x0 = t.vertex[0].x, x1 = x0, z0 = t.vertex[0].z, z1 = z0;
      for (const Vertex& v : t.vertex) {
        finite = finite && std::isfinite(v.x) && std::isfinite(v.z);
        x0 = std::min(x0, double(v.x)), x1 = std::max(x1, double(v.x));
        z0 = std::min(z0, double(v.z)), z1 = std::max(z1, double(v.z));
      }
      // Touching counts as meeting: a box ending at x = 1 reaches 1.240001, so a query from 1.2
      // meets it and one from 1.3 does not. Extra finite triangles in the answer are allowed.
      const bool meets = finite && x0 - pad <= x + w && x1 + pad >= x && z0 - pad <= z + w && z1 + pad >= z;
      if (meets) {
        EXPECT_EQ(met.count(static_cast<int32_t>(i)), 1u) << "query " << q << " triangle " << i;
      }
      if (!finite) {
        EXPECT_EQ(met.count(static_cast<int32_t>(i)), 0u) << "triangle " << i;
      }
    }
  }
}

TEST(BoxGrid, EmptyAndUnfiledWorldsMeetNothing) {
  Triangle broken = Around(0, 0, 1, 1, 0);
  broken.vertex[0].z = std::numeric_limits<float>::infinity();
  // With count 1 the query covers the two finite corners, so only the infinite z keeps the
  // triangle out.
  for (int32_t count : {0, 1}) {
    const BoxGrid grid(&broken, count, 0.25);
    int met = 0;
    grid.ForEachNear(-1, 1, -1, 1, [&](int32_t) { ++met; });
    EXPECT_EQ(met, 0);
  }
}

}  // namespace
