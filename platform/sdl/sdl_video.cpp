// The SDL backend's display: starting SDL video, the display's modes, SDL
// windows with their GL contexts, and the system cursor.
#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sdl_backend.h"
#include "x_errors.h"

namespace vl {
namespace internal {
namespace {

enum class VideoState { NotTried, Up, Failed };
VideoState g_video = VideoState::NotTried;

// A fixed frame for overlapped windows, as windows.cpp reports it.
Frame ClientOffset(const WindowRecord& w) { return FrameFor(w.style); }

// Gives the GL context what it needs before the window exists.
void SetGlAttributes() {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
}

bool OnWayland() {
  if (!VideoStarted()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "wayland") == 0;
}

}  // namespace

bool VideoStarted() { return g_video == VideoState::Up; }

bool VideoReady() {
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
    InstallXErrorHandlers();
    // SDL's X11 probe now and then finds a live server "not available" (seen
    // under Xvfb in about one start in ten): a few quick tries ride over it.
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
      if (attempt > 0) SDL_Delay(50);
      started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (started) {
      g_video = VideoState::Up;
      InstallXErrorHandlers();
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

std::vector<ModeChoice> SdlOfferedModes() {
  std::vector<ModeChoice> modes;
  if (!VideoReady()) return modes;
  int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
    modes.push_back({m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format)), i});
  }
  return modes;
}

ModeChoice SdlDesktopMode() {
  SDL_DisplayMode m;
  if (VideoReady() && SDL_GetDesktopDisplayMode(0, &m) == 0) {
    return {m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format)), -1};
  }
  return {0, 0, 0, -1};
}

bool SdlOpenWindow(WindowRecord& w) {
  if (!VideoReady()) return false;
  SetGlAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  int clientX = w.x;
  int clientY = w.y;
  if (w.fullscreen) {
    ModeChoice mode = ChangedMode();
    SDL_DisplayMode desktop;
    bool isDesktop = SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w == mode.width &&
                     desktop.h == mode.height;
    flags |= isDesktop ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_FULLSCREEN;
    clientX = clientY = 0;
  } else {
    Frame f = ClientOffset(w);
    clientX += f.left;
    clientY += f.top;
    if (w.style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    if ((w.style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
  }
  w.native = SDL_CreateWindow(w.title.c_str(), clientX, clientY, w.clientWidth, w.clientHeight, flags);
  if (w.native == nullptr) return false;
  if (w.fullscreen) {
    ModeChoice mode = ChangedMode();
    SDL_DisplayMode chosen;
    if (mode.nativeIndex >= 0 && SDL_GetDisplayMode(0, mode.nativeIndex, &chosen) == 0) {
      SDL_SetWindowDisplayMode(SdlWindowOf(w), &chosen);
    }
  }
  return true;
}

void SdlCloseWindow(WindowRecord& w) {
  if (w.native != nullptr) SDL_DestroyWindow(SdlWindowOf(w));
  w.native = nullptr;
}

void SdlShowWindow(WindowRecord& w, bool visible) {
  if (visible) {
    SDL_ShowWindow(SdlWindowOf(w));
  } else {
    SDL_HideWindow(SdlWindowOf(w));
  }
}

void SdlRaiseWindow(WindowRecord& w) { SDL_RaiseWindow(SdlWindowOf(w)); }

void SdlFocusWindow(WindowRecord& w) {
  if (w.visible) SDL_SetWindowInputFocus(SdlWindowOf(w));
}

void SdlSetTitle(WindowRecord& w) { SDL_SetWindowTitle(SdlWindowOf(w), w.title.c_str()); }

std::string SdlTitle(const WindowRecord& w) { return SDL_GetWindowTitle(SdlWindowOf(w)); }

void SdlDrawableSize(const WindowRecord& w, int* width, int* height, bool* visible) {
  // What the display really gave, not what was asked for.
  SDL_GL_GetDrawableSize(SdlWindowOf(w), width, height);
  *visible = (SDL_GetWindowFlags(SdlWindowOf(w)) & SDL_WINDOW_SHOWN) != 0;
}

void SdlLeaveFullscreen(WindowRecord& w) { SDL_SetWindowFullscreen(SdlWindowOf(w), 0); }

void* SdlCreateContext(WindowRecord& w) {
  SDL_GLContext context = SDL_GL_CreateContext(SdlWindowOf(w));
  // SDL makes a new context current; Windows does not.
  SDL_GL_MakeCurrent(nullptr, nullptr);
  return context;
}

bool SdlMakeCurrent(void* context, WindowRecord& w) {
  return w.native != nullptr && SDL_GL_MakeCurrent(SdlWindowOf(w), context) == 0;
}

void SdlReleaseCurrent() { SDL_GL_MakeCurrent(nullptr, nullptr); }

void SdlDeleteContext(void* context) {
  if (context != nullptr) SDL_GL_DeleteContext(context);
}

bool SdlSwapBuffers(WindowRecord& w, bool drawsHere) {
  // SDL swaps only the window its current context draws on.
  if (!drawsHere) return false;
  SDL_GL_SwapWindow(SdlWindowOf(w));
  return true;
}

bool SdlSetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

// Where the system refuses to move the pointer (Wayland), and before video
// is up, the cursor is the platform's own.
bool SdlCursorIsVirtual() { return !VideoStarted() || OnWayland(); }

bool SdlCursorStart(POINT* where) {
  if (!VideoStarted()) return false;
  // Wayland: start from the last place the pointer was seen.
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  *where = {x, y};
  return true;
}

void SdlReadCursor(POINT* where) {
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  where->x = x;
  where->y = y;
}

bool SdlWarpCursor(int x, int y) { return SDL_WarpMouseGlobal(x, y) == 0; }

void SdlShowSystemCursor(bool shown) {
  if (!VideoStarted()) return;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
  SdlFollowFocus();
}

void SdlFollowFocus() {
  if (!OnWayland()) return;
  SDL_Window* focused = SDL_GetKeyboardFocus();
  bool ours = focused != nullptr && WindowFromSdlId(SDL_GetWindowID(focused)) != nullptr;
  SDL_SetRelativeMouseMode(ours && CursorCount() < 0 ? SDL_TRUE : SDL_FALSE);
}

void ResetSdlVideo() {
  if (!VideoStarted()) return;
  SDL_SetRelativeMouseMode(SDL_FALSE);
  SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace internal
}  // namespace vl
