// The browser build's yield (platform/web/web_library.js, vlweb_yield) on the
// pacing loop model: an animation frame at 60, 120 and 240 Hz, a message-
// channel task at any other refresh. The game's busy-wait must bring the
// measured rate into 58..62 within 5 s and hold it at every refresh a
// player's display is likely to have.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "support/pacing_model.h"

namespace {

// An animation frame: the loop goes on at the first refresh after it asks.
class AnimationFrameYield : public vt::SwapWait {
 public:
  explicit AnimationFrameYield(double refreshHz) : periodMs_(1000.0 / refreshHz) {}
  void Start(double startMs) override { phaseMs_ = startMs - 0.37 * periodMs_; }
  double Swap(double nowMs) override {
    const double next = std::floor((nowMs - phaseMs_) / periodMs_) + 1;
    return phaseMs_ + next * periodMs_;
  }

 private:
  double periodMs_;
  double phaseMs_ = 0;
};

// A message-channel task: back at once, but the browser paints the canvas at
// each refresh that passed in between, which costs `paintMs` of the loop's time.
class MessageChannelYield : public vt::SwapWait {
 public:
  MessageChannelYield(double refreshHz, double paintMs)
      : periodMs_(1000.0 / refreshHz), paintMs_(paintMs) {}
  void Start(double startMs) override {
    phaseMs_ = startMs - 0.37 * periodMs_;
    lastRefresh_ = 0;
  }
  double Swap(double nowMs) override {
    const int64_t refresh = static_cast<int64_t>(std::floor((nowMs - phaseMs_) / periodMs_));
    double back = nowMs + kTaskMs;
    if (refresh != lastRefresh_) back += paintMs_;
    lastRefresh_ = refresh;
    return back;
  }

 private:
  static constexpr double kTaskMs = 0.05;  // a posted message's turn round the event loop
  double periodMs_;
  double paintMs_;
  double phaseMs_ = 0;
  int64_t lastRefresh_ = 0;
};

// The page's choice: an animation frame only where a whole number of
// refreshes (1, 2 or 4) makes a frame at 60 a second.
bool ChoosesAnimationFrame(double refreshHz) {
  const double ratio = refreshHz / 60.0;
  const double whole = std::round(ratio);
  return (whole == 1 || whole == 2 || whole == 4) && std::fabs(ratio - whole) < 0.03 * whole;
}

struct WebCase {
  double refreshHz;
  double frameMs;            // the frame's own work (drawing through WebGL)
  int64_t comparisonsPerMs;  // the busy-wait's speed in wasm
};

// Seconds until the band is reached and held for the rest of 60 s; -1 never.
double SettleSeconds(const WebCase& c, vt::SwapWait& yield) {
  const std::vector<vt::PacingReading> readings =
      vt::PacingModel{c.frameMs, c.comparisonsPerMs}.Run(60, yield);
  const size_t held = vt::HeldFrom(readings);
  return held == 0 ? -1 : readings[held - 1].atMs / 1000.0;
}

class WebYieldTable : public ::testing::TestWithParam<WebCase> {};

TEST_P(WebYieldTable, TheChosenYieldReachesTheBandWithinFiveSecondsAndHoldsIt) {
  const WebCase& c = GetParam();
  AnimationFrameYield frame(c.refreshHz);
  MessageChannelYield channel(c.refreshHz, 1.0);
  const bool animation = ChoosesAnimationFrame(c.refreshHz);
  const double chosen = SettleSeconds(c, animation ? static_cast<vt::SwapWait&>(frame)
                                                   : static_cast<vt::SwapWait&>(channel));
  // The other yield, for the table: why the choice depends on the refresh.
  AnimationFrameYield frameAgain(c.refreshHz);
  const double framesOnly = SettleSeconds(c, frameAgain);
  char alone[32] = "never";
  if (framesOnly >= 0) std::snprintf(alone, sizeof(alone), "%.2f s", framesOnly);
  std::printf("  %6.2f Hz  work %4.1f ms  %7lld cmp/ms  %-15s settles at %5.2f s"
              "  (animation frames alone: %s)\n",
              c.refreshHz, c.frameMs, static_cast<long long>(c.comparisonsPerMs),
              animation ? "animation frame" : "message channel", chosen, alone);
  EXPECT_GE(chosen, 0) << "never settles in the band";
  EXPECT_LE(chosen, 5.0);
}

INSTANTIATE_TEST_SUITE_P(
    Refreshes, WebYieldTable,
    ::testing::Values(WebCase{60, 2.0, 300000}, WebCase{60, 8.0, 100000},
                      WebCase{75, 2.0, 300000}, WebCase{75, 8.0, 100000},
                      WebCase{120, 2.0, 300000}, WebCase{120, 5.0, 100000},
                      WebCase{144, 2.0, 300000}, WebCase{144, 8.0, 100000},
                      WebCase{165, 2.0, 300000}, WebCase{165, 8.0, 100000},
                      WebCase{240, 2.0, 300000}, WebCase{59.94, 4.0, 200000}),
    [](const ::testing::TestParamInfo<WebCase>& info) {
      return std::to_string(static_cast<int>(info.param.refreshHz * 100)) + "cHz_" +
             std::to_string(static_cast<int>(info.param.frameMs * 10)) + "dms_" +
             std::to_string(info.param.comparisonsPerMs);
    });

// Why the refresh decides: on animation frames alone the loop cannot make 60
// frames a second at 75 Hz, where one frame every refresh is 75 and every
// other refresh 37.5.
TEST(WebYield, AnimationFramesAloneMissTheBandAt75Hz) {
  AnimationFrameYield frame(75);
  EXPECT_LT(SettleSeconds(WebCase{75, 2.0, 300000}, frame), 0);
  EXPECT_FALSE(ChoosesAnimationFrame(75));
  EXPECT_TRUE(ChoosesAnimationFrame(60));
  EXPECT_TRUE(ChoosesAnimationFrame(59.94));
  EXPECT_TRUE(ChoosesAnimationFrame(120));
  EXPECT_FALSE(ChoosesAnimationFrame(144));
  EXPECT_FALSE(ChoosesAnimationFrame(165));
}

}  // namespace
