// Frame pacing of the main loop: the six-frame rate measurement that tunes a
// busy-wait towards about 60 frames per second, and the start-up measurement
// of the processor that sizes the wait's step in time.
#ifndef VELLAMOR_APP_FRAME_PACING_H
#define VELLAMOR_APP_FRAME_PACING_H

#include <cstdint>

struct FramePacing {
  uint32_t lastTime;   // milliseconds of the previous measurement
  int32_t waitCount;   // busy-wait comparisons at the end of every pass
  int32_t streak;      // measurements in a row outside 58..62
  int32_t waitStep;    // comparisons the wait count moves by
};

const int32_t kInitialWaitCount = 90000;
// Display refreshes each swap waits for, asked for when the GL context is
// made: none, because a swap that waits for the refresh paces the frames at
// a whole fraction of it (75 Hz gives 50 a second, 165 Hz 67), which the
// busy-wait cannot lift into 58..62.
const int kSwapInterval = 0;
// The step never falls below this many comparisons, so a slow processor
// paces exactly as the wait was first tuned for.
const int32_t kMinWaitStep = 8000;
// The step's length in time: one move shifts a six-frame measurement by six
// times this.
const double kWaitStepMilliseconds = 0.5;

// The pacing state at the start of the loop: the measurement clock read now,
// the frame counter cleared, the starting wait count, no streak.
FramePacing StartFramePacing(int32_t waitStep);

// Measures the rate over the last six frames (g_fps = 6000 / elapsed ms) and
// tunes the wait count. A measurement within one tick is skipped.
void MeasureFrameRate(FramePacing* pacing, uint32_t now);

// Spends `count` string comparisons of processor time; nothing when count <= 0.
void BusyWait(int32_t count);

// Comparisons the busy-wait runs in one millisecond, timed against a counter
// that `readCounter` reads and that runs at `counterPerSecond`. Spends about
// two milliseconds; 0 when the counter does not move.
int64_t ComparisonsPerMillisecond(int64_t (*readCounter)(), int64_t counterPerSecond);

// The same, timed with QueryPerformanceCounter.
int64_t MeasureComparisonsPerMillisecond();

// The wait step for a processor that runs `comparisonsPerMs` comparisons in a
// millisecond: kWaitStepMilliseconds of them, never fewer than kMinWaitStep.
int32_t WaitStepFor(int64_t comparisonsPerMs);

#endif  // VELLAMOR_APP_FRAME_PACING_H
