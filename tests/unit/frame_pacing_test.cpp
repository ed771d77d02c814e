// The six-frame rate measurement, the wait-count tuning, the start-up timing
// that sizes the wait's step, and a model of the loop that checks the step
// brings any machine into the band quickly and keeps it there.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "app/frame_pacing.h"
#include "support/pacing_model.h"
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
  int32_t expectedSteps;  // moves of the wait count, up positive
  int32_t expectedStreak;
};

// The streak and band rules hold whatever the step: the slowest processor's
// step, and one calibrated on a fast one.
class PacingTable : public ::testing::TestWithParam<std::tuple<PacingCase, int32_t>> {};

TEST_P(PacingTable, MovesTheWaitCountOnlyOnUnbrokenStreaks) {
  vt::ResetGameState();
  const PacingCase& c = std::get<0>(GetParam());
  const int32_t step = std::get<1>(GetParam());
  FramePacing pacing{1000, kInitialWaitCount, 0, step};
  uint32_t now = 1000;
  for (int fps : c.rates) {
    now += ElapsedFor(fps);
    g_rateFrames = 6;
    MeasureFrameRate(&pacing, now);
    EXPECT_EQ(g_fps, fps);
    EXPECT_EQ(g_rateFrames, 0);
  }
  EXPECT_EQ(pacing.waitCount - kInitialWaitCount, c.expectedSteps * step);
  EXPECT_EQ(pacing.streak, c.expectedStreak);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, PacingTable,
    ::testing::Combine(
        ::testing::Values(PacingCase{"BandEdges", {58, 62, 58, 62}, 0, 0},
                          PacingCase{"JustOutsideEitherSide", {57, 63}, 1, 2},
                          PacingCase{"FastThreeTimes", {70, 70, 70}, 2, 3},
                          PacingCase{"FastThenSlow", {70, 50}, -1, 2},
                          PacingCase{"BrokenStreak", {70, 60, 70}, 0, 1},
                          PacingCase{"FirstOutsideOnlyStarts", {50}, 0, 1}),
        ::testing::Values(int32_t{8000}, int32_t{1000003})),
    [](const ::testing::TestParamInfo<std::tuple<PacingCase, int32_t>>& info) {
      return std::string(std::get<0>(info.param).name) + "_Step" +
             std::to_string(std::get<1>(info.param));
    });

TEST(FramePacing, SixFramesWithinOneTickAreSkippedNotDividedByZero) {
  vt::ResetGameState();
  g_fps = 61;
  FramePacing pacing{5000, kInitialWaitCount, 1, kMinWaitStep};
  MeasureFrameRate(&pacing, 5000);
  EXPECT_EQ(g_fps, 61);
  EXPECT_EQ(pacing.streak, 1);
  EXPECT_EQ(pacing.waitCount, kInitialWaitCount);
  EXPECT_EQ(g_rateFrames, 0);
}

TEST(FramePacing, TimerWrapGivesTheTrueElapsedTime) {
  vt::ResetGameState();
  FramePacing pacing{0xFFFFFFF0u, kInitialWaitCount, 0, kMinWaitStep};
  MeasureFrameRate(&pacing, 0x54u);  // 100 ms after the wrap
  EXPECT_EQ(g_fps, 60);
}

TEST(FramePacing, WaitCountSaturatesInsteadOfWrapping) {
  vt::ResetGameState();
  FramePacing slow{0, INT32_MIN + 100, 5, kMinWaitStep};
  MeasureFrameRate(&slow, 1000);  // 6 fps
  EXPECT_EQ(slow.waitCount, INT32_MIN);
  FramePacing fast{0, INT32_MAX - 100, 5, kMinWaitStep};
  MeasureFrameRate(&fast, 10);  // 600 fps
  EXPECT_EQ(fast.waitCount, INT32_MAX);
}

// ------------------------------------------------ the step, sized in time

namespace fake_counter {
int64_t now = 0;
int64_t perRead = 0;  // counter ticks that pass between two readings
int64_t Read() {
  now += perRead;
  return now;
}
}  // namespace fake_counter

TEST(WaitStepTiming, CountsComparisonsPerMillisecondAgainstTheCounter) {
  struct Case {
    int64_t counterPerSecond;
    int64_t ticksPerRead;  // one reading follows each batch of comparisons
    int64_t expected;
  } cases[] = {
      // 10,000 comparisons a batch: 0.1 ms a batch is 100,000 a millisecond,
      // whatever the counter's unit.
      {1000000, 100, 100000},
      {1000000000, 100000, 100000},
      {10000000, 10, 10000000},
  };
  for (const Case& c : cases) {
    fake_counter::now = 5000;
    fake_counter::perRead = c.ticksPerRead;
    EXPECT_EQ(ComparisonsPerMillisecond(fake_counter::Read, c.counterPerSecond), c.expected)
        << c.counterPerSecond << " Hz, " << c.ticksPerRead << " a reading";
  }
}

TEST(WaitStepTiming, ACounterThatStandsStillEndsTheTimingWithNoAnswer) {
  fake_counter::now = 5000;
  fake_counter::perRead = 0;
  EXPECT_EQ(ComparisonsPerMillisecond(fake_counter::Read, 1000000000), 0);
  EXPECT_EQ(ComparisonsPerMillisecond(fake_counter::Read, 0), 0);
}

TEST(WaitStepTiming, TheGameTimesWithThePerformanceCounterUnderAFakeClockToo) {
  vt::ResetGameState();
  // The fake clock stands still, so the timing gives up rather than hang.
  vl::SetFakeClock(5000);
  EXPECT_EQ(MeasureComparisonsPerMillisecond(), 0);
  vl::UseRealClock();
  EXPECT_GT(MeasureComparisonsPerMillisecond(), 0);
}

TEST(WaitStepTiming, TheStepIsAFixedTimeButNeverBelowTheSlowProcessorsStep) {
  struct Case {
    int64_t comparisonsPerMs;
    int32_t expected;
  } cases[] = {
      {0, kMinWaitStep},         // no timing: the step the wait was tuned with
      {10000, kMinWaitStep},     // a processor as slow as that
      {50000, 25000},
      {2000000, 1000000},        // about 2 ns a comparison
      {int64_t{1} << 40, INT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(WaitStepFor(c.comparisonsPerMs), c.expected) << c.comparisonsPerMs;
}

// ------------------------------------------------ a model of the loop

using vt::HeldFrom;
using vt::PacingModel;
using vt::PacingReading;

bool InBand(int fps) { return vt::InPacingBand(fps); }

struct ModelCase {
  double frameMs;
  int64_t comparisonsPerMs;
  size_t expectedReadings;  // until the band is reached and held
};

class LoopModelTable : public ::testing::TestWithParam<ModelCase> {};

TEST_P(LoopModelTable, ReachesTheBandWithinFiveSecondsAndHoldsIt) {
  const ModelCase& c = GetParam();
  const std::vector<PacingReading> readings = PacingModel{c.frameMs, c.comparisonsPerMs}.Run(60);
  const size_t held = HeldFrom(readings);
  ASSERT_GT(held, 0u) << "the wait never settles in the band";
  EXPECT_EQ(held, c.expectedReadings);
  EXPECT_LE(readings[held - 1].atMs, 5000.0);
  // Held: a settled wait whose true rate sits just outside an edge of the
  // band would read in and out of it by one tick of the timer, which the
  // streak rule lets stand; anything further would move the wait again.
  for (size_t i = held; i < readings.size(); ++i) {
    EXPECT_TRUE(readings[i].fps >= 57 && readings[i].fps <= 63) << "reading " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    FrameCostAndProcessor, LoopModelTable,
    ::testing::Values(
        // A fast graphics card on a fast processor: a frame of about 1 ms.
        // 16.7 ms is 32 or 33 steps of 0.5 ms away.
        ModelCase{0.5, 2000000, 33}, ModelCase{1.1, 2000000, 32}, ModelCase{1.1, 50000, 29},
        ModelCase{0.5, 50000, 30},
        // Between, and the shipped maze drawn by software on this machine.
        ModelCase{4.3, 700000, 26}, ModelCase{8.9, 130000, 15}, ModelCase{11.8, 480000, 10},
        // Frames that alone come close to 60 per second.
        ModelCase{15.0, 2000000, 4}, ModelCase{15.0, 50000, 1}),
    [](const ::testing::TestParamInfo<ModelCase>& info) {
      return "Frame" + std::to_string(static_cast<int>(info.param.frameMs * 10)) + "tenthsMs_" +
             std::to_string(info.param.comparisonsPerMs) + "PerMs";
    });

// Over the whole range, not only the table's points: the wait stops moving
// within five seconds and never moves again, so it does not hunt between the
// band's edges.
TEST(LoopModelRange, EveryFrameCostAndProcessorSettlesWithinFiveSeconds) {
  for (double frameMs = 0.5; frameMs <= 15.0; frameMs += 0.7) {
    for (int64_t perMs = 50000; perMs <= 2000000; perMs = perMs * 3 / 2) {
      const std::vector<PacingReading> readings = PacingModel{frameMs, perMs}.Run(30);
      double lastMove = 0;
      for (size_t i = 1; i < readings.size(); ++i) {
        if (readings[i].waitCount != readings[i - 1].waitCount) lastMove = readings[i].atMs;
      }
      const auto first = std::find_if(readings.begin(), readings.end(),
                                      [](const PacingReading& r) { return InBand(r.fps); });
      ASSERT_NE(first, readings.end()) << frameMs << " ms, " << perMs << " a ms";
      EXPECT_LE(first->atMs, 5000.0) << frameMs << " ms, " << perMs << " a ms";
      EXPECT_LE(lastMove, 5000.0) << frameMs << " ms, " << perMs << " a ms";
    }
  }
}

// ------------------------------------------------ displays that pace swaps

// Refresh rates of common monitors; 0 is a swap that never waits.
const double kRefreshRates[] = {0, 60, 75, 120, 144, 165, 240};

struct DisplayFrame {
  double frameMs;
  int64_t comparisonsPerMs;
};

class DisplayTable : public ::testing::TestWithParam<std::tuple<double, DisplayFrame>> {};

// With the interval the game asks for at context creation, every display
// reaches the band as quickly as one that never waits, and stays there.
TEST_P(DisplayTable, TheGamesSwapIntervalReachesTheBandWithinFiveSecondsAndHoldsIt) {
  const double hz = std::get<0>(GetParam());
  const DisplayFrame& frame = std::get<1>(GetParam());
  vt::NoSwapWait noWait;
  vt::RefreshSwapWait display(hz > 0 ? hz : 60, kSwapInterval);
  vt::SwapWait& swap = hz > 0 ? static_cast<vt::SwapWait&>(display) : noWait;
  const std::vector<PacingReading> readings =
      PacingModel{frame.frameMs, frame.comparisonsPerMs}.Run(60, swap);
  const size_t held = HeldFrom(readings);
  ASSERT_GT(held, 0u) << "the wait never settles in the band";
  EXPECT_LE(readings[held - 1].atMs, 5000.0);
  for (size_t i = held; i < readings.size(); ++i) {
    EXPECT_TRUE(readings[i].fps >= 57 && readings[i].fps <= 63) << "reading " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    RefreshAndFrame, DisplayTable,
    ::testing::Combine(::testing::ValuesIn(kRefreshRates),
                       // A fast machine's 2 ms frame, a very fast one, and
                       // the shipped maze drawn by software.
                       ::testing::Values(DisplayFrame{2.0, 500000}, DisplayFrame{0.5, 2000000},
                                         DisplayFrame{11.8, 480000})),
    [](const ::testing::TestParamInfo<std::tuple<double, DisplayFrame>>& info) {
      const double hz = std::get<0>(info.param);
      const DisplayFrame& frame = std::get<1>(info.param);
      return (hz > 0 ? std::to_string(static_cast<int>(hz)) + "Hz" : std::string("NoSync")) +
             "_Frame" + std::to_string(static_cast<int>(frame.frameMs * 10)) + "tenthsMs";
    });

// Why the game asks for no wait: where a driver forces one, a refresh that
// is no whole multiple of 60 Hz keeps the rate out of the band for good
// (the wait count hunts, and motion, counted per frame, runs slow or fast),
// while 60, 120 and 240 Hz are harmless.
TEST(DisplayForcedSync, SeventyFiveAndOneSixtyFiveHertzNeverSettleInTheBand) {
  struct Case {
    double hz;
    bool settles;
  } cases[] = {{60, true}, {75, false}, {120, true}, {165, false}, {240, true}};
  for (const Case& c : cases) {
    vt::RefreshSwapWait forced(c.hz, 1);
    const std::vector<PacingReading> readings = PacingModel{2.0, 500000}.Run(60, forced);
    size_t late = 0;
    size_t lateInBand = 0;
    for (const PacingReading& r : readings) {
      if (r.atMs < 30000) continue;
      ++late;
      if (InBand(r.fps)) ++lateInBand;
    }
    if (c.settles) {
      EXPECT_GT(HeldFrom(readings), 0u) << c.hz << " Hz";
      EXPECT_EQ(lateInBand, late) << c.hz << " Hz";
    } else {
      EXPECT_EQ(HeldFrom(readings), 0u) << c.hz << " Hz";
      EXPECT_LT(lateInBand * 2, late) << c.hz << " Hz: in the band most of the time";
    }
  }
}

// The display model itself: a frame is shown only at a refresh, and no
// sooner than `interval` refreshes after the one before.
TEST(DisplayModel, ASwapWaitsForTheIntervalsRefresh) {
  vt::RefreshSwapWait display(100, 2);  // a refresh every 10 ms
  display.Start(0);                     // refreshes at -2.9, 7.1, 17.1, ...
  EXPECT_DOUBLE_EQ(display.Swap(1.0), 7.1);
  EXPECT_DOUBLE_EQ(display.Swap(8.0), 27.1) << "two refreshes after the last frame";
  EXPECT_DOUBLE_EQ(display.Swap(40.0), 47.1) << "a late frame waits for the next refresh";
  EXPECT_EQ(display.RefreshesPerFrame(), (std::vector<int64_t>{2, 2}));
  vt::RefreshSwapWait unsynced(100, 0);
  unsynced.Start(0);
  EXPECT_DOUBLE_EQ(unsynced.Swap(3.3), 3.3);
}

}  // namespace

