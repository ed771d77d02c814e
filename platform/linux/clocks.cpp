// The millisecond clocks. Both count from boot, as on Windows, so the first
// reading is already far above zero; both wrap at 2^32 like a DWORD.
#include <time.h>

#include <optional>

#include "layer_internal.h"
#include "test_controls.h"

namespace vl {
namespace {

std::optional<uint32_t> g_fakeClock;

DWORD MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<DWORD>(ms);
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
