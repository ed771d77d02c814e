// Display-mode changes. A change only chooses the mode; the full-screen
// window created afterwards takes it, and a restore takes every window out
// of full screen again.
#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "layer_internal.h"
#include "test_controls.h"

namespace vl {
namespace {

const std::vector<DisplayMode> kDefaultModes = {{1024, 768, 24}, {1024, 768, 32}};
std::vector<DisplayMode> g_simulatedModes = kDefaultModes;

bool g_changed = false;
internal::ModeChoice g_mode{0, 0, 0, -1};

// The modes the display offers, with their SDL index where there is one.
std::vector<internal::ModeChoice> OfferedModes() {
  std::vector<internal::ModeChoice> modes;
  if (IsHeadless()) {
    for (const DisplayMode& m : g_simulatedModes) modes.push_back({m.width, m.height, m.bits, -1});
    return modes;
  }
  if (!internal::VideoReady()) return modes;
  int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
    modes.push_back({m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format)), i});
  }
  return modes;
}

DisplayMode DesktopMode() {
  if (IsHeadless()) {
    return g_simulatedModes.empty() ? DisplayMode{1024, 768, 24} : g_simulatedModes.front();
  }
  SDL_DisplayMode m;
  if (internal::VideoReady() && SDL_GetDesktopDisplayMode(0, &m) == 0) {
    return {m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format))};
  }
  return {0, 0, 0};
}

}  // namespace

namespace internal {

bool DisplayChanged() { return g_changed; }
ModeChoice ChangedMode() { return g_mode; }

void ResetDisplay() {
  LeaveFullscreenWindows();
  g_changed = false;
  g_mode = {0, 0, 0, -1};
  g_simulatedModes = kDefaultModes;
}

}  // namespace internal

void SetAvailableModes(const std::vector<DisplayMode>& modes) { g_simulatedModes = modes; }

DisplayState CurrentDisplay() {
  if (g_changed) return {true, {g_mode.width, g_mode.height, g_mode.bits}};
  return {false, DesktopMode()};
}

}  // namespace vl

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD) {
  vl::internal::LogCall("ChangeDisplaySettingsA");
  if (vl::internal::ShouldFail("ChangeDisplaySettingsA")) return DISP_CHANGE_FAILED;
  if (mode == nullptr) {
    vl::internal::LeaveFullscreenWindows();
    vl::g_changed = false;
    return DISP_CHANGE_SUCCESSFUL;
  }
  if (!vl::IsHeadless() && !vl::internal::VideoReady()) return DISP_CHANGE_FAILED;

  // Fields the caller did not mark keep the desktop's values.
  vl::DisplayMode desktop = vl::DesktopMode();
  int width = (mode->dmFields & DM_PELSWIDTH) ? static_cast<int>(mode->dmPelsWidth) : desktop.width;
  int height = (mode->dmFields & DM_PELSHEIGHT) ? static_cast<int>(mode->dmPelsHeight) : desktop.height;
  int bits = (mode->dmFields & DM_BITSPERPEL) ? static_cast<int>(mode->dmBitsPerPel) : desktop.bits;

  // Displays rarely offer 16 bits any more: any depth of that size will do,
  // the nearest one preferred.
  const vl::internal::ModeChoice* best = nullptr;
  std::vector<vl::internal::ModeChoice> offered = vl::OfferedModes();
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
