// The frame step: drawing order, the controls, walking and the head bob.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// Drives MazeGame::FrameStep one frame at a time and checks what it leaves in the player's state,
// which is split between globals such as position, heading and g_keys and the g_game object's own
// speeds. SetUp resets that state and sets the collision results by hand, so most tests need no
// collision pass. The table tests call SetUp again for each row, because keys, speed and position
// would otherwise carry over from the row before. The derived fixture runs the same step against
// an opened window and a small world file, which F1 needs.
class FrameStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    g_game = new MazeGame(25.0f, 1024, 768, 16);
    // As a collision pass with nothing around would leave them.
    g_bounce = 1;
    // Zero means in the air, so a test that wants a jump sets this to 1 itself.
    g_onGround = 0;
  }
  void TearDown() override { vt::ResetGameState(); }

  // Holds keys by name for the next frame: arrows and the rest through
  // g_keys, letters through GetKeyState, as the window procedure and the
  // system would.
  static void Hold(const std::string& keys) {
    for (char key : keys) {
      switch (key) {
        case 'U': g_keys[38] = true; break;
        case 'N': g_keys[40] = true; break;  // dowN
        case 'L': g_keys[37] = true; break;
        case 'R': g_keys[39] = true; break;
        case 'w': vl::SetKeyDown(87, true); break;
        case 's': vl::SetKeyDown(83, true); break;
        case 'a': vl::SetKeyDown(65, true); break;
        case 'd': vl::SetKeyDown(68, true); break;
        // FAIL returns from this function, so keys after an unknown one are not pressed, but the
        // calling test goes on.
        default: FAIL() << "unknown key " << key;
      }
    }
  }

  static int Count(vl::CallId call) {
    const std::vector<vl::LoggedCall>& log = vl::CallLog();
    return static_cast<int>(std::count(log.begin(), log.end(), call));
  }
};

// A push is worth 2 and friction 1, and the cut to 10 comes last: held at the limit, 10 + 2 - 1 =
// 11 is cut to 10. A bounce of -1 reverses the pushed speed and skips friction, so 5 becomes -5.
// The push stops once verticalSpeed reaches 20.
TEST_F(FrameStepTest, WalkKeysBounceFrictionAndTheLimitSetTheSpeed) {
  struct Case {
    const char* what;
    int speed;
    int bounce;
    int verticalSpeed;
    const char* keys;
    int after;
  };
  const Case cases[] = {
      {"forward from rest", 0, 1, 0, "U", 1},
      {"W alone", 0, 1, 0, "w", 1},
      {"Up and W act once", 0, 1, 0, "Uw", 1},
      {"Down and S act once", 0, 1, 0, "Ns", -1},
      {"S alone", 0, 1, 0, "s", -1},
      {"forward and backward cancel", 4, 1, 0, "UN", 3},
      {"held at the limit", 10, 1, 0, "U", 10},
      {"backward at the limit", -10, 1, 0, "Ns", -10},
      {"a wall at the limit: 12 reversed, cut to -10", 10, -1, 0, "U", -10},
      {"a wall reverses without friction", 5, -1, 0, "", -5},
      {"friction to zero", 1, 1, 0, "", 0},
      {"friction backward", -3, 1, 0, "", -2},
      {"no push while falling at 20", 0, 1, 20, "U", 0},
      {"push at 19", 0, 1, 19, "U", 1},
      {"friction still acts while falling", 3, 1, 25, "Uw", 2},
      {"going up is not falling", 0, 1, -2000, "N", -1},
  };
  for (const Case& c : cases) {
    SetUp();
    g_game->speed = c.speed;
    g_bounce = c.bounce;
    g_game->verticalSpeed = c.verticalSpeed;
    // Keys go down after SetUp, which would clear them.
    Hold(c.keys);
    EXPECT_EQ(g_game->FrameStep(), 0) << c.what;
    EXPECT_EQ(g_game->speed, c.after) << c.what;
  }
}

// Friction comes off before the move, so a starting speed of 6 walks at 5: 5 * 0.08 / 25 = 0.016,
// which at heading 30 is -0.008 in x and about -0.0139 in z. Heading 0 faces negative z, and
// positive headings turn towards negative x. The tolerance leaves room for float rounding at
// positions near 1 and 2.
TEST_F(FrameStepTest, WalkingMovesAlongTheHeading) {
  const double step = 10 * 0.08 / 25;  // one frame at the limit speed
  struct Case {
    float heading;
    int speed;
    double dx, dz;
  };
  const Case cases[] = {
      {0, 11, 0, -step},  // 11 - 1 of friction
      {90, 11, -step, 0},
      {180, 11, 0, step},
      {-90, 11, step, 0},
      {0, -11, 0, step},
      {30, 6, -0.5 * 5 * 0.08 / 25, -0.8660254 * 5 * 0.08 / 25},
  };
  for (const Case& c : cases) {
    SetUp();
    g_posX = 1.0f;
    g_posZ = -2.0f;
    g_heading = c.heading;
    g_game->speed = c.speed;
    g_game->FrameStep();
    EXPECT_NEAR(g_posX, 1.0 + c.dx, 2e-7) << "heading " << c.heading << " speed " << c.speed;
    EXPECT_NEAR(g_posZ, -2.0 + c.dz, 2e-7) << "heading " << c.heading << " speed " << c.speed;
    EXPECT_EQ(g_posY, 0.0f);
  }
}

TEST_F(FrameStepTest, AStoppedPlayerKeepsPositionAndBob) {
  // Friction takes 1 to 0 before the walk is worked out, so this frame already counts as standing
  // still.
  g_game->speed = 1;
  g_posX = 2.0f;
  g_posZ = 3.0f;
  g_bobAngle = 30.0f;
  g_bobOffset = 0.025f;
  EXPECT_EQ(g_game->FrameStep(), 0);
  EXPECT_EQ(g_game->speed, 0);
  EXPECT_EQ(g_posX, 2.0f);
  EXPECT_EQ(g_posZ, 3.0f);
  EXPECT_EQ(g_bobAngle, 30.0f);
  EXPECT_EQ(g_bobOffset, 0.025f);
}

// The angle moves half a degree a frame, forward or back with the sign of the speed. The wrap
// comes a little early: from 359 or more it goes to 0, and from 1 or less going backward it goes
// to 359, so 0.5 does not pass through 0.
TEST_F(FrameStepTest, HeadBobAdvancesWithTheWalkAndWraps) {
  struct Case {
    float angle;
    int speed;  // before friction
    float after;
  };
  const Case cases[] = {
      {0, 5, 0.5f},     {358.5f, 5, 359}, {359, 5, 0},       {359.5f, 5, 0},
      {100, -5, 99.5f}, {1.5f, -5, 1},    {1, -5, 359},      {0.5f, -5, 359},
      {0, -5, 359},
  };
  for (const Case& c : cases) {
    SetUp();
    g_bobAngle = c.angle;
    g_game->speed = c.speed;
    g_game->FrameStep();
    EXPECT_EQ(g_bobAngle, c.after) << "from " << c.angle << " at speed " << c.speed;
  }
  SetUp();
  // The offset uses the angle after its advance: 89.5 becomes 90, and sin(90 degrees) / 20 is
  // 0.05.
  g_bobAngle = 89.5f;
  g_game->speed = 5;
  g_game->FrameStep();
  EXPECT_NEAR(g_bobOffset, 0.05, 1e-7);
  g_bobAngle = 181.0f;
  g_game->speed = -5;
  g_game->FrameStep();
  EXPECT_NEAR(g_bobOffset, -0.05 * 0.0087265, 1e-7);  // sin(180.5 degrees) / 20
}

// An arrow and its letter count as one key, and opposite turns cancel. The heading is not brought
// back into 0 to 360: 359.5 goes on to 360.5.
TEST_F(FrameStepTest, TurnKeysTurnOneDegreeAndActOncePerPair) {
  struct Case {
    const char* keys;
    float heading;
    float after;
  };
  const Case cases[] = {
      {"L", 0, 1},  {"a", 0, 1},  {"La", 0, 1},  {"R", 0, -1}, {"d", 0, -1},
      {"Rd", 0, -1}, {"LR", 5, 5}, {"ad", 5, 5},  {"L", 359.5f, 360.5f}, {"R", -720, -721},
  };
  for (const Case& c : cases) {
    SetUp();
    g_heading = c.heading;
    Hold(c.keys);
    g_game->FrameStep();
    EXPECT_EQ(g_heading, c.after) << c.keys << " from " << c.heading;
  }
}

// With no arrow down the step asks for four letters, and each arrow held saves one call.
TEST_F(FrameStepTest, ALetterIsAskedOnlyWhileItsArrowIsUp) {
  const struct {
    std::vector<int> arrows;
    int keyStateCalls;
  } cases[] = {{{}, 4}, {{38}, 3}, {{38, 40, 37, 39}, 0}};
  for (const auto& c : cases) {
    SetUp();
    for (int arrow : c.arrows) g_keys[arrow] = true;
    // Cleared last, so the count covers this one frame only.
    vl::ClearCallLog();
    g_game->FrameStep();
    EXPECT_EQ(Count(vl::CallId::GetKeyState), c.keyStateCalls) << c.arrows.size() << " arrows held";
  }
}

TEST_F(FrameStepTest, PageKeysTiltWithoutBoundAndPgDnDriftsWithTheEarlierHeading) {
  g_heading = 90.0f;
  g_keys[34] = true;
  for (int frame = 0; frame < 50; ++frame) g_game->FrameStep();
  EXPECT_EQ(g_pitch, 50.0f);
  // Each frame drifts 0.05 / 25 = 0.002 along x at heading 90, so 50 frames give -0.1. Speed stays
  // 0, so this is not a walk.
  EXPECT_NEAR(g_posX, -50 * 0.05 / 25, 1e-6);
  EXPECT_EQ(g_posZ, 0.0f);
  EXPECT_EQ(g_game->speed, 0);

  // The drift reads the heading before this frame's turn: from 0 it is none.
  SetUp();
  g_keys[34] = true;
  // Were the turn applied first, the drift would use 1 degree and x would be about -0.000035,
  // which the exact comparison catches.
  g_keys[37] = true;
  g_game->FrameStep();
  EXPECT_EQ(g_posX, 0.0f);
  EXPECT_EQ(g_heading, 1.0f);

  SetUp();
  g_keys[33] = true;
  for (int frame = 0; frame < 45; ++frame) g_game->FrameStep();
  EXPECT_EQ(g_pitch, -45.0f);
  // Page Up is still held, so the two tilts cancel.
  g_keys[34] = true;
  g_game->FrameStep();
  EXPECT_EQ(g_pitch, -45.0f);
}

TEST_F(FrameStepTest, FTogglesTheOverlayOncePerPress) {
  // F held over frames, then released, then pressed again.
  const bool held[] = {true, true, true, false, false, true, true, false, true};
  // Only frames 0, 5 and 8 go from released to held, so only they flip the value. There is no
  // SetUp between frames, as the step has to remember the earlier state of the key.
  const int overlay[] = {1, 1, 1, 1, 1, 0, 0, 0, 1};
  for (size_t frame = 0; frame < sizeof(held) / sizeof(held[0]); ++frame) {
    g_keys[70] = held[frame];
    g_game->FrameStep();
    EXPECT_EQ(g_rateOverlay, overlay[frame]) << "frame " << frame;
  }
}

TEST_F(FrameStepTest, EscEndsBeforePresentingAndBeforeAnyControl) {
  for (bool active : {true, false}) {
    SetUp();
    g_active = active;
    g_keys[27] = true;
    // Up and F2 are held as probes: had the step gone on past Esc, speed would be 1 or the height
    // 5.
    g_keys[38] = true;
    g_keys[113] = true;
    vl::ClearCallLog();
    EXPECT_EQ(g_game->FrameStep(), 1);
    EXPECT_EQ(Count(vl::CallId::SwapBuffers), 0);
    EXPECT_EQ(g_game->speed, 0);
    EXPECT_EQ(g_posY, 0.0f);
  }
}

TEST_F(FrameStepTest, AnInactiveWindowIsStillPresentedAndStillWalks) {
  g_active = false;
  g_keys[38] = true;
  vl::ClearCallLog();
  EXPECT_EQ(g_game->FrameStep(), 0);
  EXPECT_EQ(Count(vl::CallId::SwapBuffers), 1);
  EXPECT_EQ(g_game->speed, 1);
  EXPECT_LT(g_posZ, 0.0f);
}

TEST_F(FrameStepTest, SpaceJumpsOnlyFromTheGroundAndLiftsAtOnce) {
  g_keys[32] = true;
  g_game->FrameStep();
  EXPECT_EQ(g_posY, 0.0f);
  EXPECT_EQ(g_game->verticalSpeed, 0);

  g_onGround = 1;
  g_game->FrameStep();
  // Negative is upward, and the 0.2 lift comes in the same frame as the key.
  EXPECT_EQ(g_game->verticalSpeed, -2000);
  EXPECT_EQ(g_posY, 0.2f);
}

TEST_F(FrameStepTest, SpaceHeldJumpsAgainOnLanding) {
  Triangle floor{};
  floor.vertex[0] = {-1, 0, -1, 0, 0};
  floor.vertex[1] = {1, 0, 1, 0, 0};
  floor.vertex[2] = {-1, 0, 1, 0, 0};
  floor.texture = -1;
  g_triangles = &floor;
  g_triangleCount = 1;
  g_game->finishTexture = 0;
  g_keys[32] = true;
  int jumps = 0;
  for (int frame = 0; frame < 200; ++frame) {
    g_game->CheckCollisions();
    g_game->ApplyGravity();
    // Both values are read after gravity and before the step, so the height difference below is
    // the step's own doing and not the fall's.
    const bool carried = g_onGround != 0;
    const float before = g_posY;
    g_game->FrameStep();
    if (carried) {
      ++jumps;
      EXPECT_FLOAT_EQ(g_posY - before, 0.2f) << "frame " << frame;
    } else {
      EXPECT_LE(g_posY, before) << "frame " << frame;
    }
  }
  EXPECT_GE(jumps, 2);
  // floor is a local, so the global must let go of it before the test returns and TearDown runs.
  g_triangles = nullptr;
  g_triangleCount = 0;
}

TEST_F(FrameStepTest, F2LiftsOncePerKeyDown) {
  g_keys[113] = true;
  g_game->FrameStep();
  EXPECT_EQ(g_posY, 5.0f);
  // The step clears the key itself, so the second frame sees no press and the height stays at 5
  // rather than 10.
  EXPECT_FALSE(g_keys[113]);
  g_game->FrameStep();
  EXPECT_EQ(g_posY, 5.0f);
}

// F1 re-creates the real game window in no-display mode.
class FullScreenToggleTest : public FrameStepTest {
 protected:
  void SetUp() override {
    FrameStepTest::SetUp();
    dir_ = vt::MakeScratchDir("frame_step_f1");
    vt::WriteFile(dir_ + "/data/world.txt",
                  "NUMPOLLIES 1\n-1 0 -1 0 0\n1 0 -1 1 0\n1 0 1 1 1\nnone\n");
    // The world file is at a path relative to this directory, so the change of directory comes
    // before OpenWindow.
    in_.reset(new vt::ScopedChdir(dir_));
    vl::SetAvailableModes({{1024, 768, 16}});
    g_game->fullscreen = false;
    ASSERT_EQ(g_game->OpenWindow("Vellamor"), 1);
    // Set after the window opens, and to values other than the defaults, so that a reset during
    // re-creation would show.
    g_posX = 1.5f;
    g_posY = 0.25f;
    g_posZ = -2.0f;
    g_heading = 33.0f;
    g_pitch = -7.0f;
    g_game->verticalSpeed = 12;
  }
  void TearDown() override {
    // The window is destroyed through g_game, so this must come before the base TearDown resets
    // the game.
    if (g_game != nullptr) g_game->DestroyGameWindow();
    in_.reset();
    FrameStepTest::TearDown();
  }

  void ExpectPlayerKept() {
    EXPECT_EQ(g_posX, 1.5f);
    EXPECT_EQ(g_posY, 0.25f);
    EXPECT_EQ(g_posZ, -2.0f);
    EXPECT_EQ(g_heading, 33.0f);
    EXPECT_EQ(g_pitch, -7.0f);
    EXPECT_EQ(g_game->speed, 0);
    EXPECT_EQ(g_game->verticalSpeed, 12);
  }

  std::string dir_;
  std::unique_ptr<vt::ScopedChdir> in_;
};

TEST_F(FullScreenToggleTest, F1FlipsTheModeAndKeepsThePlayer) {
  g_keys[112] = true;
  EXPECT_EQ(g_game->FrameStep(), 0);
  EXPECT_FALSE(g_keys[112]);
  EXPECT_TRUE(g_game->fullscreen);
  // One live window shows that the old one was destroyed, not left beside the new one.
  EXPECT_EQ(vl::LiveWindowCount(), 1);
  EXPECT_TRUE(vl::GetWindowInfo(g_hWnd).fullscreen);
  EXPECT_EQ(vl::WindowTitle(g_hWnd), "Vellamor");
  EXPECT_EQ(g_triangleCount, 1);
  ExpectPlayerKept();

  // The first step cleared the key, so a second switch needs a new press.
  g_keys[112] = true;
  EXPECT_EQ(g_game->FrameStep(), 0);
  EXPECT_FALSE(g_game->fullscreen);
  EXPECT_FALSE(vl::CurrentDisplay().changed);
  EXPECT_EQ(vl::LiveWindowCount(), 1);
  ExpectPlayerKept();
}

TEST_F(FullScreenToggleTest, F1EndsTheGameWhenTheWindowCannotBeMadeAgain) {
  vl::SetMessageBoxesToStderr(false);
  // Emptied first, so the last entry read below comes from this failure.
  vl::ClearMessageBoxLog();
  vl::FailCall(vl::CallId::CreateWindowExA, 1);
  g_keys[112] = true;
  // Had F2 been handled, the height would be 5.25 instead of the 0.25 that ExpectPlayerKept wants.
  g_keys[113] = true;  // the rest of the frame is skipped
  EXPECT_EQ(g_game->FrameStep(), 1);
  EXPECT_EQ(vl::LiveWindowCount(), 0);
  // An assertion that stops the test, because back() on an empty log is undefined.
  ASSERT_FALSE(vl::MessageBoxLog().empty());
  EXPECT_EQ(vl::MessageBoxLog().back().text, "Window Creation Error.");
  ExpectPlayerKept();
}

}  // namespace
