// A model of the main loop's frame pacing on a fake clock: each frame costs
// its work, then a swap that waits as the presenter makes it wait, then the
// tuned busy-wait. The presenter is a policy, so displays, drivers and other
// hosts can be modelled against the same loop.
#ifndef VELLAMOR_TESTS_SUPPORT_PACING_MODEL_H
#define VELLAMOR_TESTS_SUPPORT_PACING_MODEL_H

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// How long SwapBuffers holds the loop. Times are the model's milliseconds.
class SwapWait {
 public:
  virtual ~SwapWait() = default;
  // Called at the start of a run, at `startMs`.
  virtual void Start(double startMs) { (void)startMs; }
  // When a swap called at `nowMs` returns.
  virtual double Swap(double nowMs) = 0;
};

// A swap that never waits: no synchronisation, or none asked for and none forced.
class NoSwapWait : public SwapWait {
 public:
  double Swap(double nowMs) override { return nowMs; }
};

// A display that shows a frame only at its refresh. A swap with interval n
// waits until the n-th refresh after the previous frame was shown (and at
// least the next one); interval 0 never waits.
class RefreshSwapWait : public SwapWait {
 public:
  RefreshSwapWait(double refreshHz, int interval);
  void Start(double startMs) override;
  double Swap(double nowMs) override;

  // Refreshes that each shown frame stayed on screen, in order.
  const std::vector<int64_t>& RefreshesPerFrame() const { return held_; }

 private:
  double periodMs_;
  int interval_;
  double phaseMs_ = 0;       // time of refresh number 0
  int64_t lastShown_ = -1;   // refresh at which the previous frame was shown
  std::vector<int64_t> held_;
};

struct PacingReading {
  double atMs;  // from the start of the loop
  int fps;
  int32_t waitCount;
};

// The loop with frames of `frameMs` work and a busy-wait of `comparisonsPerMs`,
// measured by a millisecond clock that truncates as timeGetTime does.
struct PacingModel {
  double frameMs;
  int64_t comparisonsPerMs;

  std::vector<PacingReading> Run(double seconds, SwapWait& swap) const;
  std::vector<PacingReading> Run(double seconds) const;
};

bool InPacingBand(int fps);

// The first reading (counted from 1) that is in the band and after which the
// wait count never moves again; 0 when the run ends still moving.
size_t HeldFrom(const std::vector<PacingReading>& readings);

}  // namespace vt

#endif  // VELLAMOR_TESTS_SUPPORT_PACING_MODEL_H
