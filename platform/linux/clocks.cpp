// The millisecond clocks and the fine performance counter. The millisecond
// clocks count from boot, as on Windows, so the first reading is already far
// above zero; both wrap at 2^32 like a DWORD.
#include <time.h>

#include <optional>

#include "layer_internal.h"
#include "test_controls.h"

namespace vl {
namespace {

std::optional<uint32_t> g_fakeClock;

const int64_t kCounterPerSecond = 1000000000;  // the counter is in nanoseconds

int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * kCounterPerSecond + now.tv_nsec;
}

DWORD MonotonicMilliseconds() { return static_cast<DWORD>(MonotonicNanoseconds() / 1000000); }

int64_t NowNanoseconds() {
  return g_fakeClock ? static_cast<int64_t>(*g_fakeClock) * 1000000 : MonotonicNanoseconds();
}

}  // namespace

namespace internal {

DWORD NowMilliseconds() { return g_fakeClock ? *g_fakeClock : MonotonicMilliseconds(); }

void ResetClocks() { g_fakeClock.reset(); }

}  // namespace internal

void SetFakeClock(uint32_t milliseconds) { g_fakeClock = milliseconds; }

void AdvanceFakeClock(uint32_t milliseconds) {
  // Advancing the real clock starts a fake one from where it stands.
  g_fakeClock = internal::NowMilliseconds() + milliseconds;
}

void UseRealClock() { g_fakeClock.reset(); }

}  // namespace vl

DWORD timeGetTime(void) {
  vl::internal::LogCall("timeGetTime");
  return vl::internal::NowMilliseconds();
}

DWORD GetTickCount(void) {
  vl::internal::LogCall("GetTickCount");
  return vl::internal::NowMilliseconds();
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  vl::internal::LogCall("QueryPerformanceCounter");
  if (count == nullptr) return FALSE;
  // A fake clock stands still for the fine counter too, so code that times
  // itself with it sees no time pass.
  count->QuadPart = vl::NowNanoseconds();
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  vl::internal::LogCall("QueryPerformanceFrequency");
  if (frequency == nullptr) return FALSE;
  frequency->QuadPart = vl::kCounterPerSecond;
  return TRUE;
}
