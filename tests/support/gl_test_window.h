// A real window with a double-buffered GL context, made through the port the
// way the game makes its own, for tests that draw and read pixels back.
#ifndef VELLAMOR_TESTS_GL_TEST_WINDOW_H
#define VELLAMOR_TESTS_GL_TEST_WINDOW_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/maze_game.h"
#include "app/pixel_format.h"
#include "support/test_support.h"
#include "core/test_controls.h"

namespace vt {

inline bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && display[0] != '\0';
}

struct Rgb {
  int r, g, b;
};

inline bool operator==(const Rgb& a, const Rgb& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Reads one pixel of the back buffer, where the frame is drawn before a swap.
inline Rgb ReadBackPixel(int x, int y) {
  unsigned char pixel[3] = {0, 0, 0};
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
  return Rgb{pixel[0], pixel[1], pixel[2]};
}

class GlTestWindow {
 public:
  GlTestWindow() = default;
  GlTestWindow(const GlTestWindow&) = delete;
  GlTestWindow& operator=(const GlTestWindow&) = delete;
  ~GlTestWindow() { Close(); }

  // Opens the window with its context current and stores the handles in the
  // game's globals; returns what failed, or an empty string.
  std::string Open(int width, int height) {
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    wc.lpfnWndProc = &Procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClassName;
    if (RegisterClassA(&wc) == 0) return "RegisterClassA";
    registered_ = true;
    RECT rect = {0, 0, width, height};
    AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_APPWINDOW);
    wnd_ = CreateWindowExA(WS_EX_APPWINDOW, kClassName, "render test",
                           WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                           rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                           wc.hInstance, nullptr);
    if (wnd_ == nullptr) return "CreateWindowExA";
    dc_ = GetDC(wnd_);
    if (dc_ == nullptr) return "GetDC";
    PIXELFORMATDESCRIPTOR pfd = GamePixelFormat(24);
    const int format = ChoosePixelFormat(dc_, &pfd);
    if (format == 0) return "ChoosePixelFormat";
    if (!SetPixelFormat(dc_, format, &pfd)) return "SetPixelFormat";
    rc_ = wglCreateContext(dc_);
    if (rc_ == nullptr) return "wglCreateContext";
    if (!wglMakeCurrent(dc_, rc_)) return "wglMakeCurrent";
    ShowWindow(wnd_, SW_SHOW);
    g_hWnd = wnd_;
    g_hDC = dc_;
    g_hRC = rc_;
    return "";
  }

  void Close() {
    if (rc_ != nullptr) {
      wglMakeCurrent(nullptr, nullptr);
      wglDeleteContext(rc_);
    }
    if (dc_ != nullptr) ReleaseDC(wnd_, dc_);
    if (wnd_ != nullptr) DestroyWindow(wnd_);
    if (registered_) UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
    rc_ = nullptr;
    dc_ = nullptr;
    wnd_ = nullptr;
    registered_ = false;
    g_hWnd = nullptr;
    g_hDC = nullptr;
    g_hRC = nullptr;
  }

 private:
  static constexpr const char* kClassName = "RenderTest";
  static LRESULT CALLBACK Procedure(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(wnd, msg, wParam, lParam);
  }

  bool registered_ = false;
  HWND wnd_ = nullptr;
  HDC dc_ = nullptr;
  HGLRC rc_ = nullptr;
};

// A game object drawing into a real GL window, set up as window creation
// leaves it: projection for the window size, GL state and font in place, and
// an empty world loaded from a scratch folder.
class GameGlTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

 protected:

  void SetUp() override {
    ResetGameState();
    if (!HaveDisplay()) GTEST_SKIP() << "needs an X display";
    vl::SetHeadless(false);
    // A real box would wait for a click that never comes.
    vl::SetMessageBoxesToStderr(true);
    const std::string failed = window_.Open(kWidth, kHeight);
    ASSERT_EQ(failed, "") << "could not open a GL window";
    g_game = new MazeGame(25.0f, kWidth, kHeight, 16);
    scratch_ = MakeScratchDir(std::string("gl_") +
                              ::testing::UnitTest::GetInstance()->current_test_suite()->name() +
                              "_" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    WriteFile(scratch_ + "/data/world.txt", "NUMPOLLIES 0\n");
    ScopedChdir in(scratch_);
    g_game->ResizeScene(kWidth, kHeight);
    ASSERT_EQ(g_game->InitScene(), 1);
  }

  void TearDown() override {
    window_.Close();
    ResetGameState();
  }

  GlTestWindow window_;
  std::string scratch_;
};

}  // namespace vt

#endif  // VELLAMOR_TESTS_GL_TEST_WINDOW_H
