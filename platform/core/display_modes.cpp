// Display-mode changes. A change only chooses the mode; the full-screen
// window created afterwards takes it, and a restore takes every window out
// of full screen again.
#include <cstdlib>
#include <vector>

#include "backend.h"
#include "platform_calls.h"

namespace vl {
namespace {

bool g_changed = false;
internal::ModeChoice g_mode{0, 0, 0, -1};

}  // namespace

namespace internal {

bool DisplayChanged() { return g_changed; }
ModeChoice ChangedMode() { return g_mode; }

void RestoreDesktopMode() {
  LeaveFullscreenWindows();
  g_changed = false;
}

void ResetDisplay() {
  LeaveFullscreenWindows();
  g_changed = false;
  g_mode = {0, 0, 0, -1};
}

}  // namespace internal

}  // namespace vl

namespace vl {
namespace platform {

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD) {
  if (mode == nullptr) {
    vl::internal::RestoreDesktopMode();
    return DISP_CHANGE_SUCCESSFUL;
  }
  const vl::internal::Backend& backend = vl::internal::ActiveBackend();
  if (!backend.DisplayReady()) return DISP_CHANGE_FAILED;

  // Fields the caller did not mark keep the desktop's values.
  vl::internal::ModeChoice desktop = backend.DesktopMode();
  int width = (mode->dmFields & DM_PELSWIDTH) ? static_cast<int>(mode->dmPelsWidth) : desktop.width;
  int height = (mode->dmFields & DM_PELSHEIGHT) ? static_cast<int>(mode->dmPelsHeight) : desktop.height;
  int bits = (mode->dmFields & DM_BITSPERPEL) ? static_cast<int>(mode->dmBitsPerPel) : desktop.bits;

  // Displays rarely offer 16 bits any more: any depth of that size will do,
  // the nearest one preferred.
  const vl::internal::ModeChoice* best = nullptr;
  std::vector<vl::internal::ModeChoice> offered = backend.OfferedModes();
  for (const auto& m : offered) {
    if (m.width != width || m.height != height) continue;
    if (best == nullptr) {
      best = &m;
      continue;
    }
    int d = std::abs(m.bits - bits);
    int bestD = std::abs(best->bits - bits);
    if (d < bestD || (d == bestD && m.bits > best->bits)) best = &m;
  }
  if (best == nullptr) return DISP_CHANGE_BADMODE;
  vl::g_mode = *best;
  vl::g_changed = true;
  return DISP_CHANGE_SUCCESSFUL;
}

}  // namespace platform
}  // namespace vl
