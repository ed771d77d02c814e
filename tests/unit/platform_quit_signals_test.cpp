// SIGTERM and SIGINT in the game's process, without a display: in play the
// window is asked to close ahead of anything queued; with no window to ask,
// or a game that does not end, the process ends by the signal itself.
// Each case runs in a child process, since the signal ends it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "core/platform_internal.h"
#include "support/test_support.h"

namespace {

LRESULT CALLBACK SayWhatCame(HWND, UINT msg, WPARAM, LPARAM) {
  std::fprintf(stderr, "message %s\n", msg == WM_CLOSE ? "WM_CLOSE" : "other");
  return 0;
}

HWND OpenWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = &SayWhatCame;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "QuitTest";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "QuitTest", "quit", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

class QuitSignals : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    vt::ResetGameState();
  }
  void TearDown() override { vt::ResetGameState(); }
};

TEST_F(QuitSignals, InPlayTheWindowIsAskedToCloseBeforeAnyQueuedInput) {
  for (int sig : {SIGTERM, SIGINT}) {
    EXPECT_EXIT(
        {
          HWND wnd = OpenWindow();
          vl::PostMessage(wnd, WM_KEYDOWN, VK_UP, 0);
          vl::internal::InstallQuitSignals();
          raise(sig);
          MSG msg;
          if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
          // The game's loop ends and returns; the entry then ends by the signal.
          vl::internal::EndIfQuitSignal();
          _exit(0);
        },
        ::testing::KilledBySignal(sig), "message WM_CLOSE");
  }
}

TEST_F(QuitSignals, WithNoWindowToAskTheProcessEndsAtOnce) {
  EXPECT_EXIT(
      {
        vl::internal::InstallQuitSignals();
        raise(SIGTERM);
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        _exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

// A world still loading, or a frame that takes seconds, reads no message.
TEST_F(QuitSignals, AGameThatDoesNotEndIsEndedWithinASecond) {
  EXPECT_EXIT(
      {
        OpenWindow();
        vl::internal::InstallQuitSignals();
        raise(SIGTERM);
        sleep(1);  // longer than the grace
        _exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

TEST_F(QuitSignals, ASecondSignalEndsTheProcessAtOnce) {
  EXPECT_EXIT(
      {
        OpenWindow();
        vl::internal::InstallQuitSignals();
        raise(SIGINT);
        raise(SIGINT);
        _exit(0);
      },
      ::testing::KilledBySignal(SIGINT), "");
}

}  // namespace
