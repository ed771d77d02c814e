// What every service shares: handle values, and the reset of the whole
// platform in the order the services depend on each other.
#include "backend.h"

namespace vl {
namespace internal {
namespace {

uintptr_t g_nextHandle = 0x1000;

}  // namespace

uintptr_t NewHandleValue() {
  g_nextHandle += 0x10;
  return g_nextHandle;
}

void ResetServices() {
  // Contexts before windows: a context may still be current on a window.
  ResetGl();
  ResetFonts();
  ResetWindows();
  ResetDisplay();
  ResetQueue();
  ResetInput();
  ResetClocks();
  ResetSound();
  ResetBackends();
}

}  // namespace internal
}  // namespace vl
