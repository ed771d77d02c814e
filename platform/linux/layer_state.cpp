// State every service shares: the no-display switch, forced failures, the
// call log, the start of SDL video and the reset of the whole port.
#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "layer_internal.h"
#include "test_controls.h"
#include "x_errors.h"

namespace vl {
namespace {

// -1: not yet decided (read VELLAMOR_HEADLESS on first use).
int g_headless = -1;

std::map<std::string, int> g_failures;  // name -> remaining count, -1 forever

// A headless run, such as a long replay, peeks and reads the cursor every pass, so
// the log keeps only the most recent calls; tests see far fewer than this.
constexpr size_t kCallLogKeep = 50000;
std::vector<std::string> g_callLog;

enum class VideoState { NotTried, Up, Failed };
VideoState g_video = VideoState::NotTried;

uintptr_t g_nextHandle = 0x1000;

}  // namespace

namespace internal {

bool ShouldFail(const char* name) {
  auto it = g_failures.find(name);
  if (it == g_failures.end()) return false;
  if (it->second > 0 && --it->second == 0) g_failures.erase(it);
  return true;
}

void LogCall(const char* name) {
  // Only tests read the log, and they run without a display: the game itself
  // records nothing on its per-frame path.
  if (!IsHeadless()) return;
  if (g_callLog.size() >= 2 * kCallLogKeep) {
    g_callLog.erase(g_callLog.begin(), g_callLog.end() - kCallLogKeep);
  }
  g_callLog.emplace_back(name);
}

uintptr_t NewHandleValue() {
  g_nextHandle += 0x10;
  return g_nextHandle;
}

bool VideoStarted() { return g_video == VideoState::Up; }

bool VideoReady() {
  if (IsHeadless()) return false;
  if (g_video == VideoState::NotTried) {
    // Closing the last window must reach the game as WM_CLOSE only, not as an
    // extra quit request as well.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Only drivers that put a window on screen: when no display answers, SDL
    // would otherwise fall back to its offscreen driver and the game would run
    // unseen, with no box to answer and no window to close. SDL_VIDEODRIVER
    // in the environment still wins.
    // Only the systems the environment names are probed, so a machine without
    // a display says so in one line instead of a probe's noise.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    const bool haveX11 = x11 != nullptr && *x11 != '\0';
    const bool haveWayland = wayland != nullptr && *wayland != '\0';
    if (!chosen && !haveX11 && !haveWayland) {
      std::fprintf(stderr, "%s: no display to open a window on: DISPLAY is not set (nor WAYLAND_DISPLAY)\n",
                   program_invocation_short_name);
      g_video = VideoState::Failed;
      return false;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER,
                            haveX11 && haveWayland ? "x11,wayland" : haveX11 ? "x11" : "wayland",
                            SDL_HINT_DEFAULT);
    internal::InstallXErrorHandlers();
    // SDL's X11 probe now and then finds a live server "not available" (seen
    // under Xvfb in about one start in ten): a few quick tries ride over it.
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
      if (attempt > 0) SDL_Delay(50);
      started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (started) {
      g_video = VideoState::Up;
      internal::InstallXErrorHandlers();
      // Leaves any changed display mode at exit, also on exit() paths.
      std::atexit(SDL_Quit);
    } else {
      g_video = VideoState::Failed;
      std::fprintf(stderr, "%s: cannot open the display %s: %s\n", program_invocation_short_name,
                   haveX11 ? x11 : haveWayland ? wayland : std::getenv("SDL_VIDEODRIVER"),
                   SDL_GetError());
    }
  }
  return g_video == VideoState::Up;
}

}  // namespace internal

void SetHeadless(bool headless) { g_headless = headless ? 1 : 0; }

bool IsHeadless() {
  if (g_headless < 0) {
    const char* env = std::getenv("VELLAMOR_HEADLESS");
    g_headless = (env != nullptr && std::strcmp(env, "1") == 0) ? 1 : 0;
  }
  return g_headless == 1;
}

void FailCall(const std::string& name, int times) {
  if (times == 0) {
    g_failures.erase(name);
    return;
  }
  g_failures[name] = times < 0 ? -1 : times;
}

void ClearFailures() { g_failures.clear(); }

const std::vector<std::string>& CallLog() { return g_callLog; }
void ClearCallLog() { g_callLog.clear(); }

void ResetLayer() {
  // Contexts before windows: a context may still be current on a window.
  internal::ResetGl();
  internal::ResetFonts();
  internal::ResetWindows();
  internal::ResetDisplay();
  internal::ResetQueue();
  internal::ResetInput();
  internal::ResetClocks();
  internal::ResetMessageBoxes();
  internal::ResetSound();
  g_failures.clear();
  g_callLog.clear();
}

}  // namespace vl
