// Frame pacing of the main loop: the six-frame rate measurement that tunes a
// busy-wait towards about 60 frames per second.
#ifndef VELLAMOR_APP_FRAME_PACING_H
#define VELLAMOR_APP_FRAME_PACING_H

#include <cstdint>

struct FramePacing {
  uint32_t lastTime;   // milliseconds of the previous measurement
  int32_t waitCount;   // busy-wait iterations at the end of every pass
  int32_t streak;      // measurements in a row outside 58..62
};

const int32_t kInitialWaitCount = 90000;
const int32_t kWaitStep = 8000;

// Measures the rate over the last six frames (g_fps = 6000 / elapsed ms) and
// tunes the wait count. A measurement within one tick is skipped.
void MeasureFrameRate(FramePacing* pacing, uint32_t now);

// Spends `count` string comparisons of processor time; nothing when count <= 0.
void BusyWait(int32_t count);

#endif  // VELLAMOR_APP_FRAME_PACING_H
