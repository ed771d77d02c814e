// The system clock the Windows clocks count on: CLOCK_MONOTONIC, which
// counts from boot on Linux as Windows' tick count does.
#include <time.h>

#include "core/platform_internal.h"

namespace vl {
namespace internal {

int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace internal
}  // namespace vl
