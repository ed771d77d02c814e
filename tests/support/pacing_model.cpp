// The loop model of pacing_model.h: the game's own measurement and tuning on
// the model's clock.
#include "support/pacing_model.h"

#include <cmath>

#include "app/frame_pacing.h"
#include "support/test_support.h"

namespace vt {

// Steps a fake clock through the game's frame loop: Run adds a frame's work, lets the SwapWait
// push the time on to a refresh, then adds the busy-wait that MeasureFrameRate last tuned. Run
// starts with ResetGameState because the frame counter and the measured rate are globals. HeldFrom
// then judges the readings it returns.
RefreshSwapWait::RefreshSwapWait(double refreshHz, int interval)
    : periodMs_(1000.0 / refreshHz), interval_(interval) {}

void RefreshSwapWait::Start(double startMs) {
  // Refreshes do not line up with the loop's start.
  phaseMs_ = startMs - 0.29 * periodMs_;
  lastShown_ = -1;
  held_.clear();
}

double RefreshSwapWait::Swap(double nowMs) {
  if (interval_ <= 0) return nowMs;
  int64_t next = static_cast<int64_t>(std::ceil((nowMs - phaseMs_) / periodMs_));
  // An early swap waits out the interval, a late one takes the next refresh: with interval 2 and
  // the last frame at refresh 5, a swap reaching refresh 6 is held to 7.
  if (lastShown_ >= 0 && next < lastShown_ + interval_) next = lastShown_ + interval_;
  if (lastShown_ >= 0) held_.push_back(next - lastShown_);
  lastShown_ = next;
  return phaseMs_ + static_cast<double>(next) * periodMs_;
}

std::vector<PacingReading> PacingModel::Run(double seconds, SwapWait& swap) const {
  ResetGameState();
  double now = 1000.37;  // a start between two ticks
  swap.Start(now);
  FramePacing pacing{static_cast<uint32_t>(now), kInitialWaitCount, 0, WaitStepFor(comparisonsPerMs)};
  std::vector<PacingReading> readings;
  while (now < 1000.0 + seconds * 1000.0) {
    if (g_rateFrames == 6) {
      MeasureFrameRate(&pacing, static_cast<uint32_t>(now));
      readings.push_back({now - 1000.0, g_fps, pacing.waitCount});
    }
    g_rateFrames++;
    now = swap.Swap(now + frameMs);
    if (pacing.waitCount > 0) now += static_cast<double>(pacing.waitCount) / comparisonsPerMs;
  }
  return readings;
}

std::vector<PacingReading> PacingModel::Run(double seconds) const {
  NoSwapWait noWait;
  return Run(seconds, noWait);
}

bool InPacingBand(int fps) { return fps >= 58 && fps <= 62; }

size_t HeldFrom(const std::vector<PacingReading>& readings) {
  size_t held = 0;
  for (size_t i = readings.size(); i > 0; --i) {
    // Going backwards, the first change of wait count ends the steady tail, so held is the
    // earliest in-band reading inside it.
    if (i < readings.size() && readings[i - 1].waitCount != readings[i].waitCount) break;
    if (InPacingBand(readings[i - 1].fps)) held = i;
  }
  return held;
}

}  // namespace vt
