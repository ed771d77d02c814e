// The port on a real X display: an SDL window of the asked client size with a
// double-buffered GL context, its title on the X server, SDL input turned
// into Windows messages, and the pointer moved and read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "core/test_controls.h"
#include "win32_api.h"

namespace {

// The default handler is enough because the tests read the message queue instead of handling
// messages. Take removes messages without dispatching them, so a WM_CLOSE it collects does not
// arrive here, where DefWindowProcA would destroy the window.
LRESULT CALLBACK Quiet(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(wnd, msg, wParam, lParam);
}

// An unset DISPLAY and an empty one both count as no display. No connection is tried, so a stale
// value still lets the tests run.
bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && display[0] != '\0';
}

// What a shell command prints, first line only.
std::string FirstLineOf(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[256];
  // One fgets call reads at most 255 characters and stops after the first newline. A command that
  // cannot start and one that prints nothing both give an empty string, and the exit status is
  // dropped.
  if (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) out = buffer;
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

class PlatformWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    // Skipping in SetUp keeps the test body from running, but TearDown still runs, so the state is
    // reset either way.
    if (!HaveDisplay()) GTEST_SKIP() << "needs an X display";
    vl::SetHeadless(false);
    // The two real-box tests turn this off again for themselves.
    vl::SetMessageBoxesToStderr(true);
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    wc.lpfnWndProc = &Quiet;
    // Both CreateWindowExA calls below name this class, so it has to be registered before any test
    // body runs.
    wc.lpszClassName = "OpenGL";
    ASSERT_NE(RegisterClassA(&wc), 0);
  }

  void TearDown() override { vt::ResetGameState(); }

  // The game's own sequence up to a current context on a shown window.
  void OpenGameWindow(int width, int height) {
    RECT r = {0, 0, width, height};
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // Grows the wanted client area by the frame. The left and top edges can go negative, so the
    // outer size is taken as a difference: edges at -8 and 328 would make 336, not 328.
    AdjustWindowRectEx(&r, style, FALSE, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
    wnd_ = CreateWindowExA(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, "OpenGL", "Vellamor", style, 0, 0,
                           r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd_, nullptr) << SDL_GetError();
    dc_ = GetDC(wnd_);
    ASSERT_NE(dc_, nullptr);
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 16;
    pfd.cDepthBits = 16;
    // The pixel format has to be set on the device context before wglCreateContext can make a
    // context for it.
    ASSERT_TRUE(SetPixelFormat(dc_, ChoosePixelFormat(dc_, &pfd), &pfd));
    rc_ = wglCreateContext(dc_);
    ASSERT_NE(rc_, nullptr) << SDL_GetError();
    // The tests reach the SDL window through the current context, so SdlWindowId and
    // SDL_GL_GetCurrentWindow depend on this step.
    ASSERT_TRUE(wglMakeCurrent(dc_, rc_));
    ShowWindow(wnd_, SW_SHOW);
  }

  // Messages of the given kinds now waiting, in order; others are dropped.
  static std::vector<MSG> Take(const std::vector<UINT>& kinds) {
    std::vector<MSG> out;
    MSG msg;
    // Empties the whole queue, for any window, whatever the kinds are. Calling it with an empty
    // list is therefore how a test throws away messages left from the window's creation.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // The loop goes on after a match, so a kind listed twice would return its message twice.
      for (UINT k : kinds) {
        if (msg.message == k) out.push_back(msg);
      }
    }
    return out;
  }

  // Needs a current context, so call it only after OpenGameWindow has succeeded.
  static Uint32 SdlWindowId() { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }

  // These stay null until OpenGameWindow fills them. The fixture does not release them itself;
  // TearDown leaves the cleanup to ResetGameState.
  HWND wnd_ = nullptr;
  HDC dc_ = nullptr;
  HGLRC rc_ = nullptr;
};

TEST_F(PlatformWindow, OpensWithTheAskedClientSizeAndADoubleBufferedDepthContext) {
  OpenGameWindow(1024, 768);
  vl::WindowInfo info = vl::GetWindowInfo(wnd_);
  EXPECT_EQ(info.clientWidth, 1024);
  EXPECT_EQ(info.clientHeight, 768);
  EXPECT_TRUE(info.visible);

  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  EXPECT_GE(depthBits, 16);
  GLboolean doubleBuffered = GL_FALSE;
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
  EXPECT_EQ(doubleBuffered, GL_TRUE);
  GLint viewport[4] = {0, 0, 0, 0};
  // GL sets the viewport to the drawable's size when a context is first made current. Nothing here
  // calls glViewport, so these numbers measure the real surface rather than the size the port
  // remembers.
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 1024) << "the drawable really has the client size";
  EXPECT_EQ(viewport[3], 768);
  EXPECT_TRUE(SwapBuffers(dc_));

  // The next context is made, but the current one stays current.
  SDL_GLContext before = SDL_GL_GetCurrentContext();
  HGLRC second = wglCreateContext(dc_);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(SDL_GL_GetCurrentContext(), before);
  EXPECT_TRUE(wglDeleteContext(second));
  // glGetString returns null without a current context, so this shows that deleting the second
  // context left the first one usable.
  EXPECT_NE(glGetString(GL_VERSION), nullptr);
}

TEST_F(PlatformWindow, SwapIntervalIsFoundByNameAndReachesTheDriver) {
  // Must come before OpenGameWindow, since the lookup is expected to fail while no context is
  // current.
  EXPECT_EQ(wglGetProcAddress("wglSwapIntervalEXT"), nullptr) << "no context current yet";
  OpenGameWindow(320, 240);
  // Shows that the lookup checks the name, so the non-null result below means more than a pointer
  // handed out for any string.
  EXPECT_EQ(wglGetProcAddress("wglNoSuchCallARB"), nullptr);
  PROC found = wglGetProcAddress("wglSwapIntervalEXT");
  ASSERT_NE(found, nullptr);
  // The middle step through void (*)(void) is the form GCC's function cast warning accepts for any
  // target type.
  auto setInterval =
      reinterpret_cast<BOOL (*)(int)>(reinterpret_cast<void (*)(void)>(found));
  EXPECT_EQ(setInterval(-1), FALSE);
  // A driver without swap control (Mesa's software one under Xvfb) refuses,
  // as Windows' would; its swaps never wait anyway.
  if (setInterval(0) != TRUE) std::printf("the driver has no swap control: %s\n", SDL_GetError());
  // Holds on both paths: the driver took the 0, or it has no swap control and SDL reports 0.
  EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
  EXPECT_TRUE(SwapBuffers(dc_));
  ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
  // The window and its context still exist here, so the lookup has to depend on what is current
  // and not on what was created.
  EXPECT_EQ(wglGetProcAddress("wglSwapIntervalEXT"), nullptr);
}

TEST_F(PlatformWindow, TitleReachesTheXServer) {
  OpenGameWindow(320, 240);
  ASSERT_TRUE(SetWindowTextA(wnd_, "FPS: 59"));
  EXPECT_EQ(vl::WindowTitle(wnd_), "FPS: 59");
  // The port's own title has been checked by now, so a machine without xdotool loses only the
  // check from outside.
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  EXPECT_NE(FirstLineOf("xdotool search --name '^FPS: 59$' 2>/dev/null"), "");
}

TEST_F(PlatformWindow, KeyEventsBecomeKeyMessages) {
  OpenGameWindow(320, 240);
  Take({});
  struct Case {
    const char* what;
    Uint32 type;
    SDL_Keycode key;
    Uint16 mod;
    Uint8 repeat;
    UINT message;
    WPARAM vk;
  };
  // SDL letter codes are lower case and virtual keys upper case, so SDLK_w (119) becomes 'W' (87)
  // with or without shift. Left and right modifiers share one virtual key. F10, Alt itself and any
  // key with either Alt held use the WM_SYS messages.
  const Case cases[] = {
      {"arrow", SDL_KEYDOWN, SDLK_UP, 0, 0, WM_KEYDOWN, VK_UP},
      {"auto-repeat", SDL_KEYDOWN, SDLK_UP, 0, 1, WM_KEYDOWN, VK_UP},
      {"release", SDL_KEYUP, SDLK_UP, 0, 0, WM_KEYUP, VK_UP},
      {"page up", SDL_KEYDOWN, SDLK_PAGEUP, 0, 0, WM_KEYDOWN, VK_PRIOR},
      {"page down", SDL_KEYDOWN, SDLK_PAGEDOWN, 0, 0, WM_KEYDOWN, VK_NEXT},
      {"space", SDL_KEYDOWN, SDLK_SPACE, 0, 0, WM_KEYDOWN, VK_SPACE},
      {"escape", SDL_KEYDOWN, SDLK_ESCAPE, 0, 0, WM_KEYDOWN, VK_ESCAPE},
      {"enter", SDL_KEYDOWN, SDLK_RETURN, 0, 0, WM_KEYDOWN, VK_RETURN},
      {"lower-case letter", SDL_KEYDOWN, SDLK_w, 0, 0, WM_KEYDOWN, 'W'},
      {"shifted letter", SDL_KEYDOWN, SDLK_f, KMOD_LSHIFT, 0, WM_KEYDOWN, 'F'},
      {"digit", SDL_KEYDOWN, SDLK_7, 0, 0, WM_KEYDOWN, '7'},
      {"F1", SDL_KEYDOWN, SDLK_F1, 0, 0, WM_KEYDOWN, VK_F1},
      {"F12", SDL_KEYDOWN, SDLK_F12, 0, 0, WM_KEYDOWN, VK_F12},
      {"right shift", SDL_KEYDOWN, SDLK_RSHIFT, KMOD_RSHIFT, 0, WM_KEYDOWN, VK_SHIFT},
      {"control", SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL, 0, WM_KEYDOWN, VK_CONTROL},
      {"F10 is a system key", SDL_KEYDOWN, SDLK_F10, 0, 0, WM_SYSKEYDOWN, VK_F10},
      {"alt itself", SDL_KEYDOWN, SDLK_LALT, KMOD_LALT, 0, WM_SYSKEYDOWN, VK_MENU},
      {"key with alt held", SDL_KEYDOWN, SDLK_UP, KMOD_LALT, 0, WM_SYSKEYDOWN, VK_UP},
      {"release with alt held", SDL_KEYUP, SDLK_UP, KMOD_RALT, 0, WM_SYSKEYUP, VK_UP},
  };
  // Far enough apart that every auto-repeat is due.
  vl::SetFakeClock(100000);
  for (const Case& c : cases) {
    // The arrow goes down at 101000 and its repeat comes at 102000, well past the 500 ms delay
    // that the next test pins down.
    vl::AdvanceFakeClock(1000);
    SDL_Event e = {};
    e.type = c.type;
    e.key.windowID = SdlWindowId();
    e.key.state = c.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = c.repeat;
    e.key.keysym.sym = c.key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(c.key);
    e.key.keysym.mod = c.mod;
    // SDL_PushEvent returns 0 when a filter drops the event and a negative number on error, so
    // only 1 means it was queued.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << c.what;
    std::vector<MSG> got = Take({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP});
    ASSERT_EQ(got.size(), 1u) << c.what;
    EXPECT_EQ(got[0].message, c.message) << c.what;
    EXPECT_EQ(got[0].wParam, c.vk) << c.what;
    EXPECT_EQ(got[0].hwnd, wnd_) << c.what;
    // Bit 30 tells whether the key was already down: 0 for a fresh press, 1 for a repeat or a
    // release. The mask is needed because Windows also sets bit 31 on a release.
    EXPECT_EQ((got[0].lParam >> 30) & 1, (c.repeat || c.type == SDL_KEYUP) ? 1 : 0)
        << c.what << ": previous key state bit";
  }
}

// Repeats of a held key arrive no sooner and no more often than Windows
// sends them, however the X server bunches its autorepeat: a short press
// under load must stay one press.
TEST_F(PlatformWindow, AutoRepeatFollowsTheKeyboardDelayAndRate) {
  OpenGameWindow(320, 240);
  Take({});
  struct Step {
    const char* what;
    uint32_t at;  // milliseconds
    Uint32 type;
    Uint8 repeat;
    int delivered;
  };
  // The press at 1000 opens a 500 ms delay, so 1499 is dropped and 1500 passes. After that, 20 ms
  // is too soon and 40 ms is enough. The press at 1600 starts over: the repeat at 1700 is 160 ms
  // after the last delivered one but only 100 ms into the new delay, so it is dropped.
  const Step steps[] = {
      {"press", 1000, SDL_KEYDOWN, 0, 1},
      {"burst right after the press", 1000, SDL_KEYDOWN, 1, 0},
      {"burst right after the press", 1000, SDL_KEYDOWN, 1, 0},
      {"before the keyboard delay", 1499, SDL_KEYDOWN, 1, 0},
      {"at the keyboard delay", 1500, SDL_KEYDOWN, 1, 1},
      {"faster than the repeat rate", 1520, SDL_KEYDOWN, 1, 0},
      {"at the repeat rate", 1540, SDL_KEYDOWN, 1, 1},
      {"release", 1560, SDL_KEYUP, 0, 1},
      {"a new press", 1600, SDL_KEYDOWN, 0, 1},
      {"its own delay counts from it", 1700, SDL_KEYDOWN, 1, 0},
  };
  for (const Step& step : steps) {
    vl::SetFakeClock(step.at);
    SDL_Event e = {};
    e.type = step.type;
    e.key.windowID = SdlWindowId();
    e.key.state = step.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = step.repeat;
    e.key.keysym.sym = SDLK_F2;
    e.key.keysym.scancode = SDL_SCANCODE_F2;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << step.what;
    // Taking the messages at each step also empties the queue, so a wrongly delivered repeat is
    // counted against its own step and not the next.
    EXPECT_EQ(Take({WM_KEYDOWN, WM_KEYUP}).size(), size_t(step.delivered)) << step.what << " at " << step.at;
  }
}

TEST_F(PlatformWindow, WindowEventsBecomeCloseAndActivation) {
  OpenGameWindow(320, 240);
  // The X server's own map and focus events for the new window arrive a
  // little later; let them pass before pushing the events under test.
  for (int i = 0; i < 30; ++i) {
    // Thirty rounds of 10 ms give the server at least 300 ms. A late real focus event would add a
    // second WM_ACTIVATE and break the count of exactly one below.
    Take({});
    SDL_Delay(10);
  }
  struct Case {
    const char* what;
    Uint32 type;
    Uint8 event;
    UINT message;
    WPARAM wParam;
  };
  // The low word of wParam is the activation state and the high word the minimised flag, so
  // minimising gives 0x10000, while restoring and gaining focus both give 1.
  const Case cases[] = {
      {"close box", SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, WM_CLOSE, 0},
      {"interrupt", SDL_QUIT, 0, WM_CLOSE, 0},
      {"minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1)},
      {"restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0)},
      {"focus gained", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, WM_ACTIVATE, WA_ACTIVE},
      {"focus lost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, WM_ACTIVATE, WA_INACTIVE},
  };
  for (const Case& c : cases) {
    SDL_Event e = {};
    e.type = c.type;
    // SDL_QUIT carries no window id, yet its WM_CLOSE is still expected to be addressed to the
    // game window.
    if (c.type == SDL_WINDOWEVENT) {
      e.window.windowID = SdlWindowId();
      e.window.event = c.event;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << c.what;
    std::vector<MSG> got = Take({WM_CLOSE, WM_ACTIVATE});
    ASSERT_EQ(got.size(), 1u) << c.what;
    EXPECT_EQ(got[0].message, c.message) << c.what;
    EXPECT_EQ(got[0].wParam, c.wParam) << c.what;
    EXPECT_EQ(got[0].hwnd, wnd_) << c.what;
  }
  EXPECT_TRUE(vl::GetWindowInfo(wnd_).exists) << "closing is the game's decision";
}

TEST_F(PlatformWindow, ResizingTheWindowSendsTheNewClientSize) {
  OpenGameWindow(320, 240);
  // Drops any WM_SIZE from opening the window, which would otherwise end the wait below with the
  // old size.
  Take({});
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 300);
  std::vector<MSG> sizes;
  // The server answers a resize in its own time, so this polls for up to about 2 seconds and stops
  // at the first batch holding a WM_SIZE.
  for (int i = 0; i < 200 && sizes.empty(); ++i) {
    sizes = Take({WM_SIZE});
    if (sizes.empty()) SDL_Delay(10);
  }
  ASSERT_FALSE(sizes.empty());
  // The last message of the batch counts, in case intermediate sizes came first. The width is in
  // the low word and the height in the high word.
  EXPECT_EQ(LOWORD(sizes.back().lParam), 400);
  EXPECT_EQ(HIWORD(sizes.back().lParam), 300);
}

TEST_F(PlatformWindow, CursorWarpRoundTrips) {
  OpenGameWindow(320, 240);
  // Screen coordinates, not client ones: (512, 384) lies outside the 320 by 240 window, so the
  // display must be larger than that.
  const POINT targets[] = {{512, 384}, {300, 200}, {0, 0}};
  for (const POINT& t : targets) {
    ASSERT_TRUE(SetCursorPos(t.x, t.y));
    // Starts at a point that is not a target, so a call that fills in nothing cannot pass for (0,
    // 0).
    POINT p{-1, -1};
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, t.x);
    EXPECT_EQ(p.y, t.y);
  }
  // ShowCursor returns a counter that starts at 0, and the pointer shows while it is 0 or more.
  // Each hide needs a matching show.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// A real box, found by its caption the way an outside script finds it and
// answered from the keyboard. Should the caption be unreadable to xdotool, a
// fallback still closes the box so the test fails instead of hanging.
TEST_F(PlatformWindow, RealBoxIsFoundByItsCaptionAndAnsweredByKey) {
  if (std::system("command -v xdotool >/dev/null 2>&1 && command -v xwininfo >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "needs xdotool and xwininfo";
  }
  vl::SetMessageBoxesToStderr(false);
  const std::string marker = vt::MakeScratchDir("real_box") + "/found";
  const struct {
    const char* key;
    int answer;
  } cases[] = {{"Return", IDYES}, {"Escape Return", IDYES}};  // Esc does not answer a question
  for (const auto& c : cases) {
    // Without this the second round could read the marker left by the first.
    std::remove(marker.c_str());
    // The script runs in the background because MessageBoxA blocks until the box is answered. It
    // writes the marker before sending the key, so the file is complete once MessageBoxA returns.
    // If the search gives up after 20 seconds, the marker names xwininfo and the comparison below
    // fails.
    const std::string answerer =
        "( w=$(timeout 20 xdotool search --sync --name '^Start FullScreen[?]$' | head -1); how=xdotool;"
        "  if [ -z \"$w\" ]; then how=xwininfo;"
        "    w=$(xwininfo -root -children | awk '/Start FullScreen/ {print $1; exit}'); fi;"
        "  echo $how > '" + marker + "';"
        "  xdotool windowfocus --sync $w key " + c.key + " ) >/dev/null 2>&1 &";
    // Zero means only that the shell started the background job, not that the box was found.
    ASSERT_EQ(std::system(answerer.c_str()), 0);
    EXPECT_EQ(MessageBoxA(nullptr, "Schermo intero?", "Start FullScreen?", MB_YESNO | MB_ICONQUESTION),
              c.answer)
        << c.key;
    EXPECT_EQ(vt::ReadFile(marker), "xdotool\n") << "the caption must be readable by window tools";
  }
  EXPECT_EQ(vl::MessageBoxLog().size(), 2u);
}

// Windows shows a message box in the middle of the screen, not over its
// owner; a click on its button leaves the pointer there, which mouse look
// reads next. The owner here sits in the top-left corner, as the game's does.
TEST_F(PlatformWindow, RealBoxStandsInTheMiddleOfTheScreen) {
  if (std::system("command -v xdotool >/dev/null 2>&1 && command -v xwininfo >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "needs xdotool and xwininfo";
  }
  // Gives GetFocus a window to return as the owner of the box.
  OpenGameWindow(320, 240);
  vl::SetMessageBoxesToStderr(false);
  const std::string marker = vt::MakeScratchDir("centred_box") + "/geometry";
  // Waits half a second for the box to settle, then writes its centre before pressing Return. A
  // box 400 wide at x = 312 gives 512, the middle of a 1024 wide screen.
  const std::string answerer =
      "( w=$(timeout 20 xdotool search --sync --onlyvisible --name '^Error$' | head -1); sleep 0.5;"
      "  xwininfo -id $w | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}"
      "    /Width:/ {w=$2} /Height:/ {h=$2} END {print x + w / 2, y + h / 2}' > '" + marker + "';"
      "  xdotool windowfocus --sync $w key Return ) >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(answerer.c_str()), 0);
  EXPECT_EQ(MessageBoxA(GetFocus(), "Unknown DIB file format.", "Error", MB_OK), IDOK);
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  double centreX = -1, centreY = -1;
  // An empty or partial marker yields fewer than two numbers and stops the test here.
  ASSERT_EQ(std::sscanf(vt::ReadFile(marker).c_str(), "%lf %lf", &centreX, &centreY), 2);
  // One pixel of slack covers rounding: a box 401 wide on a 1024 wide screen can only start at a
  // whole pixel, so its centre is half a pixel off.
  EXPECT_NEAR(centreX, desktop.w / 2.0, 1.0);
  EXPECT_NEAR(centreY, desktop.h / 2.0, 1.0);
}

TEST_F(PlatformWindow, FullScreenPopupCoversTheDisplayUntilRestored) {
  SDL_DisplayMode desktop;
  ASSERT_TRUE(vl::CurrentDisplay().mode.width > 0);
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  DEVMODEA mode = {};
  mode.dmSize = sizeof(mode);
  mode.dmPelsWidth = desktop.w;
  mode.dmPelsHeight = desktop.h;
  mode.dmBitsPerPel = 16;
  mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
  ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  // A refused mode must leave the earlier change in force, since the window made next is still
  // expected to be full screen.
  mode.dmPelsWidth = 123;
  EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);

  // A popup has no frame, so the outer size is the client size and needs no AdjustWindowRectEx.
  HWND wnd = CreateWindowExA(WS_EX_APPWINDOW, "OpenGL", "full", WS_POPUP, 0, 0, desktop.w,
                             desktop.h, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(wnd, nullptr);
  ShowWindow(wnd, SW_SHOW);
  EXPECT_TRUE(vl::GetWindowInfo(wnd).fullscreen);
  EXPECT_EQ(vl::GetWindowInfo(wnd).clientWidth, desktop.w);
  // A null mode with no flags asks for the desktop's own settings back. The window is still open,
  // so it has to leave full screen by itself.
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_FALSE(vl::GetWindowInfo(wnd).fullscreen);
  EXPECT_FALSE(vl::CurrentDisplay().changed);
  EXPECT_TRUE(DestroyWindow(wnd));
}

}  // namespace
