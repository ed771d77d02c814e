// Which backend runs: the dummy one when VELLAMOR_HEADLESS=1 (or a test or
// tool asks for no display), else SDL. Decided once, at the first call.
#include <cstdlib>
#include <cstring>

#include "backend.h"
#include "test_controls.h"

namespace vl {
namespace {

// -1: not yet decided (read VELLAMOR_HEADLESS on first use).
int g_headless = -1;

}  // namespace

void SetHeadless(bool headless) { g_headless = headless ? 1 : 0; }

bool IsHeadless() {
  if (g_headless < 0) {
    const char* env = std::getenv("VELLAMOR_HEADLESS");
    g_headless = (env != nullptr && std::strcmp(env, "1") == 0) ? 1 : 0;
  }
  return g_headless == 1;
}

namespace internal {

const Backend& ActiveBackend() { return IsHeadless() ? kDummyBackend : kSdlBackend; }

void ResetBackends() {
  kSdlBackend.Reset();
  kDummyBackend.Reset();
}

}  // namespace internal
}  // namespace vl
