// The six-frame rate measurement, the busy-wait that paces the frames, and
// the start-up timing of the busy-wait that sizes its step.
#include "app/frame_pacing.h"

#include <climits>
#include <cstring>

#include "app/maze_game.h"

namespace {

// Long enough that the counter's own granularity and the cost of reading it
// vanish, short enough to go unnoticed at start.
const double kCalibrationMilliseconds = 2.0;
// Comparisons between readings of the counter.
const int32_t kCalibrationBatch = 10000;
// A counter that stands still would otherwise hold the start forever; about
// 20 ms even on a fast processor.
const int64_t kMaxCalibrationComparisons = 10000000;

// Saturating step: a very long run at one extreme must not wrap the count.
int32_t StepWaitCount(int32_t count, int32_t step) {
  int64_t next = static_cast<int64_t>(count) + step;
  if (next > INT32_MAX) return INT32_MAX;
  if (next < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(next);
}

int64_t ReadPerformanceCounter() {
  LARGE_INTEGER count;
  if (!QueryPerformanceCounter(&count)) return 0;
  return count.QuadPart;
}

}  // namespace

FramePacing StartFramePacing(int32_t waitStep) {
  FramePacing pacing;
  pacing.lastTime = timeGetTime();
  g_rateFrames = 0;
  pacing.waitCount = kInitialWaitCount;
  pacing.streak = 0;
  pacing.waitStep = waitStep;
  return pacing;
}

void MeasureFrameRate(FramePacing* pacing, uint32_t now) {
  uint32_t elapsed = now - pacing->lastTime;  // unsigned: a timer wrap is harmless
  pacing->lastTime = now;
  g_rateFrames = 0;
  // Six frames within one tick have no rate; keep the previous one.
  if (elapsed == 0) return;
  g_fps = static_cast<int32_t>(6000 / static_cast<int32_t>(elapsed));

  if (g_fps > 62) {
    if (pacing->streak++ > 0) pacing->waitCount = StepWaitCount(pacing->waitCount, pacing->waitStep);
  } else if (g_fps < 58) {
    if (pacing->streak++ > 0) pacing->waitCount = StepWaitCount(pacing->waitCount, -pacing->waitStep);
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

int64_t ComparisonsPerMillisecond(int64_t (*readCounter)(), int64_t counterPerSecond) {
  if (counterPerSecond <= 0) return 0;
  const int64_t wanted = static_cast<int64_t>(kCalibrationMilliseconds * counterPerSecond / 1000.0);
  // One batch first, so the timed ones find the code and data in the caches.
  BusyWait(kCalibrationBatch);
  const int64_t start = readCounter();
  int64_t done = 0;
  int64_t elapsed = 0;
  while (elapsed < wanted && done < kMaxCalibrationComparisons) {
    BusyWait(kCalibrationBatch);
    done += kCalibrationBatch;
    elapsed = readCounter() - start;
  }
  if (elapsed <= 0) return 0;
  return static_cast<int64_t>(static_cast<double>(done) * counterPerSecond / 1000.0 / elapsed);
}

int64_t MeasureComparisonsPerMillisecond() {
  LARGE_INTEGER frequency;
  if (!QueryPerformanceFrequency(&frequency)) return 0;
  return ComparisonsPerMillisecond(ReadPerformanceCounter, frequency.QuadPart);
}

int32_t WaitStepFor(int64_t comparisonsPerMs) {
  const double step = static_cast<double>(comparisonsPerMs) * kWaitStepMilliseconds;
  if (step < kMinWaitStep) return kMinWaitStep;
  if (step > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(step);
}
