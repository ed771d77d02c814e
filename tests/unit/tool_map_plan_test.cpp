// The map's walls: a triangle is a wall when the game's collision pass turns
// back a player standing on the floor below it; everything else is floor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "tools/map/map_plan.h"

namespace {

// A level triangle covering [x0, x1] x [z0, z1] at height y.
Triangle Level(float x0, float x1, float z0, float z1, float y) {
  Triangle t{};
  t.vertex[0] = {x0, y, z0, 0, 0};
  t.vertex[1] = {x1, y, z0, 1, 0};
  t.vertex[2] = {x1, y, z1, 1, 1};
  t.texture = -1;
  return t;
}

// An upright triangle along x at depth z, from y0 up to y1.
Triangle Upright(float x0, float x1, float z, float y0, float y1) {
  Triangle t{};
  t.vertex[0] = {x0, y0, z, 0, 0};
  t.vertex[1] = {x1, y0, z, 1, 0};
  t.vertex[2] = {x1, y1, z, 1, 1};
  t.texture = -1;
  return t;
}

class MapPlan : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    g_game = new MazeGame(25.0f, 1024, 768, 16);
  }
  void TearDown() override { vt::ResetGameState(); }
};

TEST_F(MapPlan, WallsAreWhatTurnsThePlayerBackFromTheFloorBelow) {
  const Triangle floor = Level(-2, 2, -2, 2, 0);
  const Triangle upper = Level(-2, 2, -4, -2, 0.075f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Triangle broken = Upright(-1, 1, 0, 0, 1);
  broken.vertex[2].y = nan;
  Triangle ramp = Level(-1, 1, 1, 2, 0);
  ramp.vertex[2].y = 0.3f;
  const struct {
    const char* label;
    Triangle triangle;
    Surface expected;
  } cases[] = {
      {"the floor itself", floor, Surface::Floor},
      {"a wall standing on the floor", Upright(-1, 1, 1, 0, 1), Surface::Wall},
      {"a step's riser up to the next floor", Upright(-2, 2, -2, 0, 0.075f), Surface::Wall},
      {"the floor above a step", upper, Surface::Floor},
      {"a wall hanging 0.05 above the floor", Upright(-1, 1, 1, 0.05f, 1), Surface::Wall},
      {"a lintel hanging 0.5 above the floor", Upright(-1, 1, 1, 0.5f, 1), Surface::Floor},
      {"a wall sunk through the floor", Upright(-1, 1, 1, -1, 1), Surface::Wall},
      {"a wall far from any floor", Upright(10, 11, 10, 0, 1), Surface::Wall},
      // Only boxes count, so a slope's box turns the player back like a step.
      {"a ramp rising 0.3 from the floor", ramp, Surface::Wall},
      {"a corner that is not a number", broken, Surface::Skip},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<Triangle> world = {floor, upper, c.triangle};
    const std::vector<Surface> surfaces = ClassifySurfaces(world.data(), 3);
    EXPECT_EQ(surfaces[0], Surface::Floor);
    EXPECT_EQ(surfaces[1], Surface::Floor);
    EXPECT_EQ(surfaces[2], c.expected);
  }
  // The probe leaves the game as it found it.
  EXPECT_EQ(g_triangleCount, 0);
  EXPECT_EQ(g_posY, 0.0f);
}

TEST_F(MapPlan, ScaleBarIsOneTwoOrFiveTimesAPowerOfTen) {
  EXPECT_EQ(ScaleBarUnits(64, 200), 2);
  EXPECT_EQ(ScaleBarUnits(64, 64), 1);
  EXPECT_DOUBLE_EQ(ScaleBarUnits(64, 40), 0.5);
  EXPECT_EQ(ScaleBarUnits(0.5, 200), 200);
}

}  // namespace
