// The collision pass, gravity and the finish test on tiny hand-made worlds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// A triangle whose box spans exactly the given extents.
Triangle Box(float x0, float x1, float y0, float y1, float z0, float z1, int texture = -1) {
  Triangle t{};
  t.vertex[0] = {x0, y0, z0, 0.0f, 0.0f};
  t.vertex[1] = {x1, y1, z1, 1.0f, 0.0f};
  t.vertex[2] = {x0, y0, z1, 0.0f, 1.0f};
  t.texture = texture;
  return t;
}

// A level plate under the player's whole footprint.
Triangle Plate(float y, int texture = -1) { return Box(-1, 1, y, y, -1, 1, texture); }

float Above(float v) { return std::nextafter(v, 1e9f); }
float Below(float v) { return std::nextafter(v, -1e9f); }

const int kFinish = 3;

class Collision : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    g_game = new MazeGame(25.0f, 1024, 768, 16);
    g_game->finishTexture = kFinish;
  }
  void TearDown() override { vt::ResetGameState(); }

  void Use(const std::vector<Triangle>& triangles) {
    world_ = triangles;
    g_triangles = world_.data();
    g_triangleCount = static_cast<int32_t>(world_.size());
  }

  std::vector<Triangle> world_;
};

TEST(CollisionExtremes, KeepTheFirstOfTheLargestOrSmallestAndReadOnlyCountValues) {
  MazeGame game(25.0f, 1024, 768, 16);
  struct Case {
    std::vector<double> values;
    int count;
    double max;
    double min;
  };
  const Case cases[] = {
      {{4, 1, 2}, 3, 4, 1},
      {{1, 4, -2}, 3, 4, -2},
      {{-3, -1, -2}, 3, -1, -3},
      {{7, 9, -9}, 1, 7, 7},  // the values past the count are not read
      {{2, 9, -9}, 2, 9, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game.MaxValue(c.values.data(), c.count), c.max);
    EXPECT_EQ(game.MinValue(c.values.data(), c.count), c.min);
  }
  // Only a strictly larger or smaller value replaces the first: the two zeros
  // compare equal, so the first one's sign survives.
  const double zeros[] = {-0.0, 0.0};
  EXPECT_TRUE(std::signbit(game.MaxValue(zeros, 2)));
  const double zeros2[] = {0.0, -0.0};
  EXPECT_FALSE(std::signbit(game.MinValue(zeros2, 2)));
}

TEST_F(Collision, FootprintIsAClosedSinglePrecisionSquare) {
  struct Case {
    float player;  // the player's coordinate on the tested axis
    float lo, hi;  // the triangle's extent on that axis
    bool touches;
  };
  const Case cases[] = {
      {0, 0.12f, 1, true},
      {0, -1, -0.12f, true},
      {0, Above(0.12f), 1, false},
      {0, -1, Below(-0.12f), false},
      {0, -0.01f, 0.01f, true},
      {5, 5.5f, 6, false},
      // 0.120000005 - 6e-9 lies between the widened 0.12f and 0.12: the
      // difference is taken in double and the margin is the float.
      {6e-9f, 0.120000005f, 1, false},
      {-6e-9f, -1, -0.120000005f, false},
  };
  for (int axis = 0; axis < 2; ++axis) {
    for (const Case& c : cases) {
      SetUp();
      if (axis == 0) {
        g_posX = c.player;
        Use({Box(c.lo, c.hi, 0, 0, -1, 1)});
      } else {
        g_posZ = c.player;
        Use({Box(-1, 1, 0, 0, c.lo, c.hi)});
      }
      g_game->CheckCollisions();
      SCOPED_TRACE(::testing::Message() << (axis == 0 ? "x" : "z") << " player " << c.player
                                        << " extent " << c.lo << ".." << c.hi);
      EXPECT_EQ(g_onGround, c.touches ? 1 : 0);
      EXPECT_EQ(g_bounce, c.touches ? -1 : 1);
    }
  }
}

TEST_F(Collision, KneeAndGroundBandsAreClosedAndMeasuredFromTheFeet) {
  struct Case {
    float feet;
    float y0, y1;  // the triangle's height extent
    int bounce;
    int onGround;
  };
  const Case cases[] = {
      {0, 0, 0, -1, 1},  // a floor at the feet touches both bands
      {0, -0.1f, -0.1f, 1, 1},  // 0.1 below in single precision still carries
      {0, Below(-0.1f), Below(-0.1f), 1, 0},
      {0, -0.15f, -0.15f, 1, 0},  // too far below: the player keeps falling
      {0, -0.05f, -0.05f, 1, 1},
      {0, 0.1f, 0.1f, -1, 1},
      {0, Above(0.1f), Above(0.1f), 1, 0},
      {0, -1, 2, -1, 1},  // a wall through both bands
      {0, -1, Below(-0.1f), 1, 0},
      {2, 2, 2, -1, 1},
      {2, 1.85f, 1.85f, 1, 0},
      {2, 1.95f, 1.95f, 1, 1},
      {2, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    g_posY = c.feet;
    Use({Box(-1, 1, c.y0, c.y1, -1, 1)});
    g_game->CheckCollisions();
    SCOPED_TRACE(::testing::Message() << "feet " << c.feet << " extent " << c.y0 << ".." << c.y1);
    EXPECT_EQ(g_bounce, c.bounce);
    EXPECT_EQ(g_onGround, c.onGround);
    // Carried with no walk key, gravity is cancelled; in the air it is not.
    EXPECT_EQ(g_game->verticalSpeed, c.onGround ? 0 : 6);
  }
}

TEST_F(Collision, UpwardSpeedIsCutToMinusOneBeforeGravity) {
  const int cases[][2] = {{-2000, 5}, {-2, 5}, {-1, 5}, {0, 6}, {300, 306}};
  for (const auto& c : cases) {
    SetUp();
    g_game->verticalSpeed = c[0];
    g_game->CheckCollisions();  // empty world
    EXPECT_EQ(g_game->verticalSpeed, c[1]) << "from " << c[0];
    EXPECT_EQ(g_bounce, 1);
    EXPECT_EQ(g_onGround, 0);
  }
}

TEST_F(Collision, WalkKeysLiftThePlayerOntoLowCarriers) {
  struct Case {
    const char* what;
    int arrow;   // g_keys entry held, 0 for none
    int letter;  // GetKeyState key held, 0 for none
    float top;   // the carrier's top above the feet
    int verticalSpeed;
  };
  const Case cases[] = {
      {"no key", 0, 0, 0.3f, 0},
      {"Up", 38, 0, 0.3f, -14},
      {"Down", 40, 0, 0.3f, -14},
      {"W", 0, 87, 0.3f, -14},
      {"S", 0, 83, 0.3f, -14},
      {"Left", 37, 0, 0.3f, 0},
      {"A", 0, 65, 0.3f, 0},
      {"D", 0, 68, 0.3f, 0},
      {"Up, top exactly 0.5", 38, 0, 0.5f, -14},
      {"Up, top just above 0.5", 38, 0, Above(0.5f), 0},
      {"W, top 1.0", 0, 87, 1.0f, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.arrow) g_keys[c.arrow] = true;
    if (c.letter) vl::SetKeyDown(c.letter, true);
    Use({Box(-1, 1, -0.05f, c.top, -1, 1)});
    g_game->CheckCollisions();
    EXPECT_EQ(g_game->verticalSpeed, c.verticalSpeed) << c.what;
    EXPECT_EQ(g_onGround, 1) << c.what;
  }
}

TEST_F(Collision, WalkKeysAreAskedUpDownSWAndTheAskingStopsAtTheFirstDown) {
  struct Case {
    const char* what;
    int arrow;
    int letter;
    int keyStateCalls;
  };
  const Case cases[] = {
      {"nothing held", 0, 0, 2}, {"Up", 38, 0, 0}, {"Down", 40, 0, 0},
      {"S", 0, 83, 1},           {"W", 0, 87, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.arrow) g_keys[c.arrow] = true;
    if (c.letter) vl::SetKeyDown(c.letter, true);
    Use({Box(-1, 1, -0.05f, 0.3f, -1, 1)});
    vl::ClearCallLog();
    g_game->CheckCollisions();
    const std::vector<vl::LoggedCall>& log = vl::CallLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), vl::CallId::GetKeyState), c.keyStateCalls) << c.what;
  }
}

TEST_F(Collision, TheLastCarrierInStoreOrderDecidesTheLift) {
  const Triangle low = Box(-1, 1, -0.05f, 0.3f, -1, 1);
  const Triangle tall = Box(-1, 1, -0.05f, 1.0f, -1, 1);
  g_keys[38] = true;
  Use({low, tall});
  g_game->CheckCollisions();
  EXPECT_EQ(g_game->verticalSpeed, 0);

  SetUp();
  g_keys[38] = true;
  Use({tall, low});
  g_game->CheckCollisions();
  EXPECT_EQ(g_game->verticalSpeed, -14);
}

TEST_F(Collision, FinishIsSetByAnyCarryingFinishTriangleAndNeverCleared) {
  struct Case {
    const char* what;
    std::vector<Triangle> world;
    int startFinished;
    int finished;
  };
  const Case cases[] = {
      {"finish floor at the feet", {Plate(0, kFinish)}, 0, 1},
      {"a later wall decides the speed", {Plate(0, kFinish), Box(-1, 1, -1, 2, -1, 1, 0)}, 0, 1},
      {"finish 0.15 below does not carry", {Plate(-0.15f, kFinish)}, 0, 0},
      {"finish outside the footprint", {Box(0.2f, 1, 0, 0, -1, 1, kFinish)}, 0, 0},
      {"another texture", {Plate(0, 2)}, 0, 0},
      {"no texture", {Plate(0, -1)}, 0, 0},
      {"already finished, nothing under the player", {}, 1, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    g_finished = c.startFinished;
    Use(c.world);
    g_game->CheckCollisions();
    EXPECT_EQ(g_finished, c.finished) << c.what;
  }
}

TEST_F(Collision, GravityMovesTheFeetByTheVerticalSpeed) {
  struct Case {
    float y;
    int verticalSpeed;
    float after;
  };
  const Case cases[] = {
      {0, -2000, 0.2f},  // a jump's immediate lift
      {1, 6, 0.9994f},
      {1, 0, 1},
      {-3, -14, -2.9986f},
  };
  for (const Case& c : cases) {
    g_posY = c.y;
    g_game->verticalSpeed = c.verticalSpeed;
    g_game->ApplyGravity();
    EXPECT_EQ(g_posY, c.after) << c.y << " at speed " << c.verticalSpeed;
  }
}

TEST_F(Collision, StandingStillOnAFloorKeepsTheFeetWhereTheyAre) {
  Use({Plate(0)});
  g_posY = 0.05f;
  for (int frame = 0; frame < 100; ++frame) {
    g_game->CheckCollisions();
    g_game->ApplyGravity();
  }
  EXPECT_EQ(g_posY, 0.05f);
  EXPECT_EQ(g_game->verticalSpeed, 0);
}

// Falls from any height land on the floor or step below. Gravity adds 6 a
// pass until the speed reaches 1000 (0.1 a pass, half the ground band), so a
// short fall never meets the bound and a long one cannot step past the band
// in one pass.
TEST_F(Collision, FallsFromAnyHeightLand) {
  struct Case {
    const char* onto;
    float top;  // height of what carries the player
    std::vector<Triangle> world;
  };
  // A step 0.3 high standing on the floor: a plate for its top, a riser
  // beside the footprint, the floor under both.
  const Case surfaces[] = {
      {"floor", 0.0f, {Plate(0)}},
      {"step", 0.3f, {Plate(0), Box(1.0f, 1.0f, 0.0f, 0.3f, -1, 1), Plate(0.3f)}},
  };
  const float heights[] = {5, 10, 75, 500};
  for (const Case& surface : surfaces) {
    for (float height : heights) {
      SCOPED_TRACE(::testing::Message() << "from " << height << " onto the " << surface.onto);
      SetUp();
      Use(surface.world);
      g_posY = surface.top + height;
      float previousDrop = 0.0f;
      int32_t fastest = 0;
      int frames = 0;
      do {
        const float before = g_posY;
        g_game->CheckCollisions();
        g_game->ApplyGravity();
        fastest = std::max(fastest, g_game->verticalSpeed);
        const float drop = before - g_posY;
        if (!g_onGround) {
          // Measured on floats far up, so the drop itself is only near 0.1.
          EXPECT_LE(g_game->verticalSpeed, 1000);
          EXPECT_LE(drop, 0.1001f);
          if (previousDrop < 0.099f) {
            EXPECT_GT(drop, previousDrop);
          }
        }
        previousDrop = drop;
      } while (!g_onGround && ++frames < 20000);
      ASSERT_EQ(g_onGround, 1);
      EXPECT_GE(g_posY, surface.top - 0.1f);
      EXPECT_LE(g_posY, surface.top + 0.1f);
      EXPECT_EQ(fastest > 999, height > 8) << "fastest speed " << fastest;
      // Once carried it stays put.
      const float landed = g_posY;
      g_game->CheckCollisions();
      g_game->ApplyGravity();
      EXPECT_EQ(g_posY, landed);
    }
  }
}

}  // namespace
