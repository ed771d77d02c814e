// The window procedure: which messages become game state and which go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/test_support.h"

namespace {

class WindowProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    g_game = new MazeGame(25.0f, 1024, 768, 16);
  }
  void TearDown() override { vt::ResetGameState(); }
  static int DefaultCalls() {
    const auto& log = vl::CallLog();
    return static_cast<int>(std::count(log.begin(), log.end(), vl::CallId::DefWindowProcA));
  }
};

TEST_F(WindowProcTest, ActivationLooksOnlyAtTheMinimisedFlag) {
  // The low word holds the activation code and the high word the minimised flag: WA_INACTIVE with
  // flag 1 is 0x10000 and must clear g_active.
  struct Case {
    WPARAM wParam;
    bool active;
  } cases[] = {
      {MAKEWPARAM(WA_ACTIVE, 0), true},
      {MAKEWPARAM(WA_INACTIVE, 0), true},  // another window took the focus
      {MAKEWPARAM(WA_INACTIVE, 1), false},
      {MAKEWPARAM(WA_ACTIVE, 1), false},
  };
  for (const Case& c : cases) {
    // Start from the opposite value, so a message that changes nothing fails the check.
    g_active = !c.active;
    EXPECT_EQ(WindowProc(nullptr, WM_ACTIVATE, c.wParam, 0), 0);
    EXPECT_EQ(g_active, c.active) << std::hex << c.wParam;
  }
  EXPECT_EQ(DefaultCalls(), 0);
}

TEST_F(WindowProcTest, ScreenSaverAndMonitorPowerAreSuppressedExactly) {
  vl::ClearCallLog();
  EXPECT_EQ(WindowProc(nullptr, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
  EXPECT_EQ(WindowProc(nullptr, WM_SYSCOMMAND, SC_MONITORPOWER, 0), 0);
  EXPECT_EQ(DefaultCalls(), 0);
  // The low bits are not masked: these go to the default handling.
  WindowProc(nullptr, WM_SYSCOMMAND, SC_SCREENSAVE | 1, 0);
  WindowProc(nullptr, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(DefaultCalls(), 2);
}

TEST_F(WindowProcTest, KeysAreRecordedButSystemKeysAreNot) {
  EXPECT_EQ(WindowProc(nullptr, WM_KEYDOWN, VK_UP, 0), 0);
  EXPECT_TRUE(g_keys[VK_UP]);
  EXPECT_EQ(WindowProc(nullptr, WM_KEYDOWN, VK_UP, 0), 0);  // auto-repeat
  EXPECT_TRUE(g_keys[VK_UP]);
  FrameSawKeys();
  EXPECT_EQ(WindowProc(nullptr, WM_KEYUP, VK_UP, 0), 0);
  EXPECT_FALSE(g_keys[VK_UP]);

  vl::ClearCallLog();
  WindowProc(nullptr, WM_SYSKEYDOWN, VK_F10, 0);
  WindowProc(nullptr, WM_SYSKEYDOWN, 'X', 0);
  EXPECT_FALSE(g_keys[VK_F10]);
  EXPECT_FALSE(g_keys[static_cast<int>('X')]);
  EXPECT_EQ(DefaultCalls(), 2);
}

// What the frames read of Esc for a run of events: 'd' key down, 'u' key up,
// '|' a frame ends. Each string of `seen` is the state each frame read.
TEST_F(WindowProcTest, APressNoFrameSawCountsForTheNextFrameOnly) {
  struct Case {
    const char* events;
    const char* seen;  // '1' down, '0' up, one per '|'
  } cases[] = {
      {"du|", "1"},         // pressed and let go between two frames
      {"du||", "10"},       // and only for that one frame
      {"d||u|", "110"},     // a held key goes up at once, as before
      {"d|u|", "10"},
      {"dud|u|", "10"},     // pressed again before the frame: held
      {"dudu||", "10"},
      {"u|", "0"},          // a release alone changes nothing
      {"d|du|", "10"},      // an auto-repeat then the release: seen already
  };
  for (const Case& c : cases) {
    vt::ResetGameState();
    std::string seen;
    for (const char* e = c.events; *e != '\0'; ++e) {
      if (*e == 'd') WindowProc(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
      if (*e == 'u') WindowProc(nullptr, WM_KEYUP, VK_ESCAPE, 0);
      if (*e == '|') {
        seen += g_keys[VK_ESCAPE] ? '1' : '0';
        FrameSawKeys();
      }
    }
    EXPECT_EQ(seen, c.seen) << c.events;
  }
}

TEST_F(WindowProcTest, OutOfRangeKeyCodesCannotWritePastTheKeyTable) {
  bool before[256];
  std::copy(g_keys, g_keys + 256, before);
  // The code is 0x10020, far past the 256 entries; its low byte is 0x20, VK_SPACE.
  WindowProc(nullptr, WM_KEYDOWN, 0x10000 + VK_SPACE, 0);
  // Only the entry of the code's low byte may change.
  for (int i = 0; i < 256; ++i) {
    if (i != VK_SPACE) {
      EXPECT_EQ(g_keys[i], before[i]) << i;
    }
  }
}

TEST_F(WindowProcTest, CloseAsksTheLoopToQuitWithoutDestroyingTheWindow) {
  ASSERT_EQ(g_game->CreateGameWindow("Vellamor", 640, 480, 16, false), 1);
  MSG msg;
  // Empty the queue of whatever opening the window left there, so the message taken after WM_CLOSE
  // is the one it caused.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  EXPECT_EQ(WindowProc(g_hWnd, WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(vl::GetWindowInfo(g_hWnd).exists);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(WindowProcTest, SizeSetsTheViewportOfTheCurrentContext) {
  ASSERT_EQ(g_game->CreateGameWindow("Vellamor", 640, 480, 16, false), 1);
  // Width goes in the low word and height in the high word: 320 by 200 is 0x00C80140.
  EXPECT_EQ(WindowProc(g_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 200)), 0);
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Without a context the viewport query has nothing to report, so only the return value above is
  // checked.
  if (glGetString(GL_VERSION) == nullptr) GTEST_SKIP() << "no GL context in this mode";
  EXPECT_EQ(viewport[2], 320);
  EXPECT_EQ(viewport[3], 200);
}

}  // namespace
