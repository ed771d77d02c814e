// The six-frame rate measurement and the wait-count tuning.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "app/frame_pacing.h"
#include "support/test_support.h"

namespace {

// Elapsed milliseconds that make 6000 / elapsed give each rate.
uint32_t ElapsedFor(int fps) {
  switch (fps) {
    case 50: return 120;
    case 57: return 105;
    case 58: return 103;
    case 60: return 100;
    case 62: return 96;
    case 63: return 95;
    case 70: return 85;
  }
  ADD_FAILURE() << "no elapsed time for " << fps;
  return 100;
}

struct PacingCase {
  const char* name;
  std::vector<int> rates;
  int32_t expectedChange;
  int32_t expectedStreak;
};

class PacingTable : public ::testing::TestWithParam<PacingCase> {};

TEST_P(PacingTable, MovesTheWaitCountOnlyOnUnbrokenStreaks) {
  vt::ResetGameState();
  const PacingCase& c = GetParam();
  FramePacing pacing{1000, kInitialWaitCount, 0};
  uint32_t now = 1000;
  for (int fps : c.rates) {
    now += ElapsedFor(fps);
    g_rateFrames = 6;
    MeasureFrameRate(&pacing, now);
    EXPECT_EQ(g_fps, fps);
    EXPECT_EQ(g_rateFrames, 0);
  }
  EXPECT_EQ(pacing.waitCount - kInitialWaitCount, c.expectedChange);
  EXPECT_EQ(pacing.streak, c.expectedStreak);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, PacingTable,
    ::testing::Values(PacingCase{"BandEdges", {58, 62, 58, 62}, 0, 0},
                      PacingCase{"JustOutsideEitherSide", {57, 63}, 8000, 2},
                      PacingCase{"FastThreeTimes", {70, 70, 70}, 16000, 3},
                      PacingCase{"FastThenSlow", {70, 50}, -8000, 2},
                      PacingCase{"BrokenStreak", {70, 60, 70}, 0, 1},
                      PacingCase{"FirstOutsideOnlyStarts", {50}, 0, 1}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return info.param.name; });

TEST(FramePacing, SixFramesWithinOneTickAreSkippedNotDividedByZero) {
  vt::ResetGameState();
  g_fps = 61;
  FramePacing pacing{5000, kInitialWaitCount, 1};
  MeasureFrameRate(&pacing, 5000);
  EXPECT_EQ(g_fps, 61);
  EXPECT_EQ(pacing.streak, 1);
  EXPECT_EQ(pacing.waitCount, kInitialWaitCount);
  EXPECT_EQ(g_rateFrames, 0);
}

TEST(FramePacing, TimerWrapGivesTheTrueElapsedTime) {
  vt::ResetGameState();
  FramePacing pacing{0xFFFFFFF0u, kInitialWaitCount, 0};
  MeasureFrameRate(&pacing, 0x54u);  // 100 ms after the wrap
  EXPECT_EQ(g_fps, 60);
}

TEST(FramePacing, WaitCountSaturatesInsteadOfWrapping) {
  vt::ResetGameState();
  FramePacing slow{0, INT32_MIN + 100, 5};
  MeasureFrameRate(&slow, 1000);  // 6 fps
  EXPECT_EQ(slow.waitCount, INT32_MIN);
  FramePacing fast{0, INT32_MAX - 100, 5};
  MeasureFrameRate(&fast, 10);  // 600 fps
  EXPECT_EQ(fast.waitCount, INT32_MAX);
}

}  // namespace
