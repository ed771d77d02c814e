// The backend without a display, for tests, the world author's tool and
// machines with no display at all.
// Implements: GL contexts as real offscreen Mesa contexts (EGL, no surface),
//   so textures and display lists still work; a list of display modes.
// Approximates: windows are records only; the cursor is the platform's own;
//   a sound plays only on the clock, for as long as its samples last.
// Leaves out: events (input comes scripted), boxes (they print), showing a
//   frame (SwapBuffers flushes).
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <chrono>

#include "core/backend.h"

namespace vl {
namespace internal {
namespace {

// ------------------------------------------------------------ display
const std::vector<ModeChoice> kDefaultModes = {{1024, 768, 24, -1}, {1024, 768, 32, -1}};
std::vector<ModeChoice> g_modes = kDefaultModes;

bool DisplayAlwaysReady() { return true; }

std::vector<ModeChoice> HeadlessOfferedModes() { return g_modes; }

ModeChoice HeadlessDesktopMode() { return g_modes.empty() ? ModeChoice{1024, 768, 24, -1} : g_modes.front(); }

// ------------------------------------------------------------ windows
bool OpenRecordOnly(WindowRecord&) { return true; }
void NoWindow(WindowRecord&) {}
void NoShow(WindowRecord&, bool) {}
std::string RecordTitle(const WindowRecord& w) { return w.title; }
void RecordSize(const WindowRecord&, int*, int*, bool*) {}

// ------------------------------------------------------------ GL
EGLDisplay g_eglDisplay = EGL_NO_DISPLAY;
EGLConfig g_eglConfig = nullptr;
bool g_eglTried = false;

// Started once and kept for the process: a surfaceless display needs no
// window system at all.
bool EglReady() {
  if (g_eglTried) return g_eglDisplay != EGL_NO_DISPLAY;
  g_eglTried = true;
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) return false;
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return false;
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) return false;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    eglTerminate(display);
    return false;
  }
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                  EGL_DEPTH_SIZE, 16, EGL_NONE};
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttribs, &g_eglConfig, 1, &count) || count < 1) {
    g_eglConfig = nullptr;  // a context without a config still renders offscreen
  }
  g_eglDisplay = display;
  return true;
}

// Without a display there is no fallback: GLU's mipmap builder crashes when
// no context is current, so no context at all is the safe answer.
void* EglCreateContext(WindowRecord&) {
  if (!EglReady()) return nullptr;
  eglBindAPI(EGL_OPENGL_API);
  const EGLint attribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                            EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(g_eglDisplay, g_eglConfig, EGL_NO_CONTEXT, attribs);
  return context == EGL_NO_CONTEXT ? nullptr : context;
}

bool EglMakeCurrent(void* context, WindowRecord&) {
  return eglMakeCurrent(g_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
}

void EglReleaseCurrent() {
  if (g_eglDisplay != EGL_NO_DISPLAY) {
    eglMakeCurrent(g_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
}

void EglDeleteContext(void* context) {
  if (context != nullptr) eglDestroyContext(g_eglDisplay, context);
}

bool FlushInstead(WindowRecord&, bool drawsHere) {
  if (drawsHere) glFlush();  // nothing to show offscreen, but the frame's work is done
  return true;
}

// Offscreen swaps show nothing, so there is no refresh to wait for.
bool NoRefreshToWaitFor(int) { return true; }

// ------------------------------------------------------------ events, cursor
void NoEvents() {}
bool CursorAlwaysVirtual() { return true; }

// The middle of the display in force, where X servers put the pointer.
bool DisplayCentre(POINT* where) {
  ModeChoice mode = DisplayChanged() ? ChangedMode() : HeadlessDesktopMode();
  if (mode.width > 0 && mode.height > 0) *where = {mode.width / 2, mode.height / 2};
  return true;
}

void NoSystemCursor(POINT*) {}
bool NoWarp(int, int) { return false; }
void NoCursorShown(bool) {}
void NoCapture() {}

// ------------------------------------------------------------ boxes
int NoBox(HWND, const char*, const char*, UINT) { return -1; }

// ------------------------------------------------------------ sound
using Clock = std::chrono::steady_clock;
bool g_playing = false;
bool g_loop = false;
Clock::time_point g_end;

double Seconds(const Wave& wave) {
  size_t frame = static_cast<size_t>(wave.BytesPerSample()) * static_cast<size_t>(wave.channels);
  if (frame == 0 || wave.samplesPerSecond <= 0) return 0.0;
  return static_cast<double>(wave.data.size() / frame) / wave.samplesPerSecond;
}

bool PlayOnTheClock(const Wave& wave, bool loop, bool wait) {
  g_playing = !wave.data.empty() && !wait;
  g_loop = loop;
  g_end = Clock::now() +
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Seconds(wave)));
  return true;
}

bool PlayingOnTheClock() { return g_playing && (g_loop || Clock::now() < g_end); }

void StopTheClock() { g_playing = false; }

void ResetHeadless() { g_modes = kDefaultModes; }

}  // namespace

void SetHeadlessModes(const std::vector<ModeChoice>& modes) { g_modes = modes; }

void CreateHeadlessBackend(Backend* video, AudioBackend* audio) {
  video->name = "headless";
  video->keepsCallLog = true;
  video->Reset = ResetHeadless;
  video->DisplayReady = DisplayAlwaysReady;
  video->OfferedModes = HeadlessOfferedModes;
  video->DesktopMode = HeadlessDesktopMode;
  video->OpenWindow = OpenRecordOnly;
  video->CloseWindow = NoWindow;
  video->ShowWindow = NoShow;
  video->RaiseWindow = NoWindow;
  video->FocusWindow = NoWindow;
  video->SetTitle = NoWindow;
  video->Title = RecordTitle;
  video->DrawableSize = RecordSize;
  video->LeaveFullscreen = NoWindow;
  video->CreateContext = EglCreateContext;
  video->MakeCurrent = EglMakeCurrent;
  video->ReleaseCurrent = EglReleaseCurrent;
  video->DeleteContext = EglDeleteContext;
  video->SwapBuffers = FlushInstead;
  video->SetSwapInterval = NoRefreshToWaitFor;
  video->PumpEvents = NoEvents;
  video->CursorIsVirtual = CursorAlwaysVirtual;
  video->CursorStart = DisplayCentre;
  video->ReadCursor = NoSystemCursor;
  video->WarpCursor = NoWarp;
  video->ShowSystemCursor = NoCursorShown;
  video->FollowFocus = NoCapture;
  video->ShowBox = NoBox;

  audio->Reset = StopTheClock;
  audio->PlayWave = PlayOnTheClock;
  audio->SoundPlaying = PlayingOnTheClock;
  audio->StopSound = StopTheClock;
}

}  // namespace internal
}  // namespace vl
