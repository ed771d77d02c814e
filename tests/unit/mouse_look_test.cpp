// Mouse look: the cursor's offset from its home turns and tilts the view.
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

// Starts each test from reset state with a 640x480 game, while the expected home stays at 512,
// 384.
class MouseLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    // A window size unlike the defaults: the home must not come from it.
    g_game = new MazeGame(25.0f, 640, 480, 16);
  }
  void TearDown() override { vt::ResetGameState(); }
};

TEST_F(MouseLookTest, OffsetsFromTheHomeTurnAndTiltWithinTheOpenPitchRange) {
  // Angles before the call, the cursor position, and the angles expected after it.
  struct Case {
    const char* what;
    float heading, pitch;
    int x, y;
    double heading1, pitch1;
  };
  // A pixel is a tenth of a degree. Moving right lowers the heading: 522 - 512 = 10 gives -1.
  // Moving down raises the pitch: 783 - 384 = 399 gives 39.9, while 400 would reach 40 and is
  // dropped. The new pitch is what counts, so 50 - 15 = 35 is accepted from outside the range.
  const Case cases[] = {
      {"at home", 10, 5, 512, 384, 10, 5},
      {"10 right turns right", 0, 0, 522, 384, -1, 0},
      {"10 left turns left", 0, 0, 502, 384, 1, 0},
      {"399 below", 0, 0, 512, 783, 0, 39.9},
      {"400 below is dropped", 0, 0, 512, 784, 0, 0},
      {"399 above", 0, 0, 512, -15, 0, -39.9},
      {"400 above is dropped", 0, 0, 512, -16, 0, 0},
      {"39.5 and 10 below is dropped, not cut", 0, 39.5f, 512, 394, 0, 39.5},
      {"landing exactly on 40 is dropped", 0, -10, 512, 884, 0, -10},
      {"landing exactly on -40 is dropped", 0, 10, 512, -116, 0, 10},
      {"back from 50 (PgDn) to 35", 0, 50, 512, 234, 0, 35},
      {"further beyond 40 is dropped", 0, 50, 512, 394, 0, 50},
      {"heading turns even when the pitch is dropped", 7, 39.5f, 502, 394, 8, 39.5},
      {"both at once", 3, 0, 612, 484, -7, 10},
      {"heading is not wrapped", 359.5f, 0, 502, 384, 360.5, 0},
  };
  for (const Case& c : cases) {
    g_heading = c.heading;
    g_pitch = c.pitch;
    vl::SetCursor(c.x, c.y);
    MouseLook();
    EXPECT_NEAR(g_heading, c.heading1, 1e-5) << c.what;
    EXPECT_NEAR(g_pitch, c.pitch1, 1e-5) << c.what;
    POINT home{};
    // Read back in all rows, because the cursor must return home even when the pitch change was
    // dropped.
    ASSERT_TRUE(GetCursorPos(&home));
    EXPECT_EQ(home.x, 512) << c.what;
    EXPECT_EQ(home.y, 384) << c.what;
  }
}

TEST_F(MouseLookTest, AnUnreadableCursorLeavesBothAnglesAndStillGoesHome) {
  g_heading = 12.0f;
  g_pitch = -3.0f;
  // 188 right and 284 up would change both angles within range, so unchanged angles show that the
  // position was not used.
  vl::SetCursor(700, 100);
  // Only the first read fails, which leaves the test's own GetCursorPos below working.
  vl::FailCall(vl::CallId::GetCursorPos, 1);
  MouseLook();
  EXPECT_EQ(g_heading, 12.0f);
  EXPECT_EQ(g_pitch, -3.0f);
  POINT home{};
  ASSERT_TRUE(GetCursorPos(&home));
  EXPECT_EQ(home.x, 512);
  EXPECT_EQ(home.y, 384);
}

}  // namespace
