// The six-frame rate measurement and the busy-wait that paces the frames.
#include "app/frame_pacing.h"

#include <climits>
#include <cstring>

#include "app/maze_game.h"

namespace {

// Saturating step: a very long run at one extreme must not wrap the count.
int32_t StepWaitCount(int32_t count, int32_t step) {
  int64_t next = static_cast<int64_t>(count) + step;
  if (next > INT32_MAX) return INT32_MAX;
  if (next < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(next);
}

}  // namespace

void MeasureFrameRate(FramePacing* pacing, uint32_t now) {
  uint32_t elapsed = now - pacing->lastTime;  // unsigned: a timer wrap is harmless
  pacing->lastTime = now;
  g_rateFrames = 0;
  // Six frames within one tick have no rate; keep the previous one.
  if (elapsed == 0) return;
  g_fps = static_cast<int32_t>(6000 / static_cast<int32_t>(elapsed));

  if (g_fps > 62) {
    if (pacing->streak++ > 0) pacing->waitCount = StepWaitCount(pacing->waitCount, kWaitStep);
  } else if (g_fps < 58) {
    if (pacing->streak++ > 0) pacing->waitCount = StepWaitCount(pacing->waitCount, -kWaitStep);
  } else {
    pacing->streak = 0;
  }
}

void BusyWait(int32_t count) {
  // Read through volatile pointers so the compiler cannot fold or drop the
  // comparisons: the wait is processor work by design.
  static const char* volatile shortText = "sss";
  static const char* volatile longText = "ssssssss";
  volatile int sink = 0;
  for (int32_t i = 0; i < count; ++i) sink = std::strcmp(shortText, longText);
  (void)sink;
}
