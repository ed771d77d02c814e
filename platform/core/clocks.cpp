// The millisecond clocks and the fine performance counter. The millisecond
// clocks count from boot, as on Windows, so the first reading is already far
// above zero; both wrap at 2^32 like a DWORD. The system's own clock is
// the OS's (posix/monotonic_clock.cpp).
#include <optional>

#include "platform_calls.h"
#include "platform_internal.h"

namespace vl {
namespace {

std::optional<uint32_t> g_held;  // milliseconds the clocks stand at

const int64_t kCounterPerSecond = 1000000000;  // the counter is in nanoseconds

DWORD MonotonicMilliseconds() { return static_cast<DWORD>(internal::MonotonicNanoseconds() / 1000000); }

int64_t NowNanoseconds() {
  return g_held ? static_cast<int64_t>(*g_held) * 1000000 : internal::MonotonicNanoseconds();
}

}  // namespace

namespace internal {

DWORD NowMilliseconds() { return g_held ? *g_held : MonotonicMilliseconds(); }

void HoldClock(uint32_t milliseconds) { g_held = milliseconds; }

void ResetClocks() { g_held.reset(); }

}  // namespace internal
}  // namespace vl

namespace vl {
namespace platform {

DWORD timeGetTime(void) {
  return vl::internal::NowMilliseconds();
}

DWORD GetTickCount(void) {
  return vl::internal::NowMilliseconds();
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (count == nullptr) return FALSE;
  // A held clock stands still for the fine counter too, so code that times
  // itself with it sees no time pass.
  count->QuadPart = vl::NowNanoseconds();
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (frequency == nullptr) return FALSE;
  frequency->QuadPart = vl::kCounterPerSecond;
  return TRUE;
}

}  // namespace platform
}  // namespace vl
