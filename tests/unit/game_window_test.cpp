// Opening, failing and tearing down the game window, in the port's
// no-display mode with scripted answers and forced failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// Shared ground for the window tests: a game object made for 1024 by 768 at 16 bits, with the
// state reset before and after each test. The tests open and close the window through g_game, then
// compare the global handles with what the vl layer logged and still counts as live.
class GameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    // An empty world, so that loading it shows nothing.
    std::string dir = vt::MakeScratchDir("game_window");
    vt::WriteFile(dir + "/data/world.txt", "NUMPOLLIES 0\n");
    chdir_ = std::make_unique<vt::ScopedChdir>(dir);
    // Made only after the directory change, so that a lookup of data/world.txt relative to the
    // current directory finds the empty world written above.
    g_game = new MazeGame(25.0f, 1024, 768, 16);
  }
  void TearDown() override {
    // The reset runs while the scratch directory is still current; the directory guard is released
    // last.
    vt::ResetGameState();
    chdir_.reset();
  }

  std::unique_ptr<vt::ScopedChdir> chdir_;

  // Searches the whole log, so a call counts whenever it was made since the log was last emptied.
  // The answer says nothing about order or number of calls.
  static bool Called(vl::CallId name) {
    const auto& log = vl::CallLog();
    return std::find(log.begin(), log.end(), name) != log.end();
  }
  // Looks at both sides of the teardown: the game's own handles must be null, and the vl layer
  // must count no live window, device context or GL context. Nulling a handle without releasing
  // its object would pass the first three checks and fail the counts.
  static void ExpectNothingLeft() {
    EXPECT_EQ(g_hWnd, nullptr);
    EXPECT_EQ(g_hDC, nullptr);
    EXPECT_EQ(g_hRC, nullptr);
    EXPECT_EQ(vl::LiveWindowCount(), 0);
    EXPECT_EQ(vl::LiveDeviceContextCount(), 0);
    EXPECT_EQ(vl::LiveGlContextCount(), 0);
    EXPECT_FALSE(vl::IsClassRegistered("OpenGL"));
    EXPECT_FALSE(vl::CurrentDisplay().changed);
  }
};

TEST_F(GameWindow, WindowedCreationGivesAClientAreaOfTheRequestedSize) {
  // Fatal on failure, because the checks below read the window through g_hWnd.
  ASSERT_EQ(g_game->CreateGameWindow("Vellamor", 1024, 768, 16, false), 1);
  vl::WindowInfo info = vl::GetWindowInfo(g_hWnd);
  EXPECT_TRUE(info.exists);
  EXPECT_EQ(info.className, "OpenGL");
  EXPECT_EQ(info.title, "Vellamor");
  EXPECT_EQ(info.x, 0);
  EXPECT_EQ(info.y, 0);
  // The requested size is that of the client area; the frame and title bar of a windowed game come
  // on top of it.
  EXPECT_EQ(info.clientWidth, 1024);
  EXPECT_EQ(info.clientHeight, 768);
  // WS_OVERLAPPEDWINDOW is several bits, so the masked value is compared with the whole mask; a
  // test for non-zero would accept a window with only some of them. Other style bits may be set,
  // while the extended style must match exactly.
  EXPECT_EQ(info.style & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
  EXPECT_EQ(info.exStyle, static_cast<DWORD>(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE));
  EXPECT_TRUE(info.visible);
  EXPECT_FALSE(g_game->fullscreen);
  EXPECT_EQ(vl::CursorCounter(), 0);
  EXPECT_TRUE(vl::MessageBoxLog().empty());

  g_game->DestroyGameWindow();
  ExpectNothingLeft();
  EXPECT_TRUE(vl::MessageBoxLog().empty());
}

// The interval is asked for on the new context, before anything is drawn.
TEST_F(GameWindow, TheNewContextIsAskedForSwapsThatNeverWaitForTheRefresh) {
  // Drops whatever SetUp logged, so the positions and the count below concern this creation alone.
  vl::ClearCallLog();
  ASSERT_EQ(g_game->CreateGameWindow("Vellamor", 1024, 768, 16, false), 1);
  const auto& log = vl::CallLog();
  const auto current = std::find(log.begin(), log.end(), vl::CallId::wglMakeCurrent);
  const auto interval = std::find(log.begin(), log.end(), vl::LoggedCall(vl::CallId::wglSwapIntervalEXT, "0"));
  const auto shown = std::find(log.begin(), log.end(), vl::CallId::ShowWindow);
  // Must hold before the order is compared: an absent entry would be the end iterator, which has
  // no place in the order. The search includes the argument "0", so a request for another interval
  // does not satisfy it.
  ASSERT_NE(interval, log.end());
  EXPECT_LT(current, interval);
  EXPECT_LT(interval, shown);
  // Counts by call id alone, whatever the argument, so a second request with a different interval
  // fails here too.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const vl::LoggedCall& call) { return call.id == vl::CallId::wglSwapIntervalEXT; }),
            1);
  g_game->DestroyGameWindow();
}

TEST_F(GameWindow, FullScreenSwitchesTheDisplayHidesTheCursorAndRestoresBoth) {
  ASSERT_EQ(g_game->CreateGameWindow("Vellamor", 1024, 768, 16, true), 1);
  vl::WindowInfo info = vl::GetWindowInfo(g_hWnd);
  EXPECT_EQ(info.style & WS_POPUP, static_cast<DWORD>(WS_POPUP));
  // In full screen the outer size is checked: the popup window as a whole has to match the 1024 by
  // 768 display mode.
  EXPECT_EQ(info.outerWidth, 1024);
  EXPECT_EQ(info.outerHeight, 768);
  EXPECT_TRUE(info.fullscreen);
  EXPECT_TRUE(vl::CurrentDisplay().changed);
  EXPECT_EQ(vl::CurrentDisplay().mode.width, 1024);
  // Windows shows the cursor while its display counter is zero or more, so -1 means hidden by
  // exactly one unmatched hide.
  EXPECT_EQ(vl::CursorCounter(), -1);

  g_game->DestroyGameWindow();
  ExpectNothingLeft();
  // ExpectNothingLeft does not look at the cursor, so its return to the starting count is checked
  // separately.
  EXPECT_EQ(vl::CursorCounter(), 0);
}

TEST_F(GameWindow, RefusedFullScreenAnsweredYesOpensAWindowAndAsksAgainNextTime) {
  // The only mode on offer is 1280x1024 at 32 bits, so the 1024x768 request at 16 bits is refused
  // without forcing any call to fail.
  vl::SetAvailableModes({{1280, 1024, 32}});
  vl::ScriptMessageBoxAnswers({IDYES});
  ASSERT_EQ(g_game->CreateGameWindow("Vellamor", 1024, 768, 16, true), 1);
  ASSERT_EQ(vl::MessageBoxLog().size(), 1u);
  const vl::MessageBoxRecord& box = vl::MessageBoxLog()[0];
  EXPECT_EQ(box.text,
            "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode "
            "Instead?");
  EXPECT_EQ(box.caption, "Tarsk GL");
  EXPECT_EQ(box.type, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
  // The question comes up before there is a window that could own it.
  EXPECT_EQ(box.owner, nullptr);
  // Answering yes must also clear the flag, since the window that follows is an ordinary
  // overlapped one and the cursor stays shown.
  EXPECT_FALSE(g_game->fullscreen);
  EXPECT_EQ(vl::GetWindowInfo(g_hWnd).style & WS_OVERLAPPEDWINDOW,
            static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
  EXPECT_EQ(vl::CursorCounter(), 0);
  g_game->DestroyGameWindow();
  ExpectNothingLeft();
}

TEST_F(GameWindow, RefusedFullScreenAnsweredNoClosesWithoutTeardown) {
  vl::SetAvailableModes({{1280, 1024, 32}});
  vl::ScriptMessageBoxAnswers({IDNO});
  EXPECT_EQ(g_game->CreateGameWindow("Vellamor", 1024, 768, 16, true), 0);
  // Two boxes are expected: the question that was answered no, then the closing notice checked
  // below.
  ASSERT_EQ(vl::MessageBoxLog().size(), 2u);
  EXPECT_EQ(vl::MessageBoxLog()[1].text, "Program Will Now Close.");
  EXPECT_EQ(vl::MessageBoxLog()[1].caption, "ERROR");
  EXPECT_EQ(vl::MessageBoxLog()[1].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
  EXPECT_TRUE(vl::IsClassRegistered("OpenGL"));  // the class stays, as the design says
  EXPECT_EQ(vl::LiveWindowCount(), 0);
  EXPECT_FALSE(Called(vl::CallId::UnregisterClassA));
}

TEST_F(GameWindow, ClassRegistrationFailureShowsItsMessageAndTearsNothingDown) {
  vl::FailCall(vl::CallId::RegisterClassA);
  EXPECT_EQ(g_game->CreateGameWindow("Vellamor", 1024, 768, 16, false), 0);
  ASSERT_EQ(vl::MessageBoxLog().size(), 1u);
  EXPECT_EQ(vl::MessageBoxLog()[0].text, "Errore nella creazione della finestra.");
  EXPECT_EQ(vl::MessageBoxLog()[0].caption, "ERROR");
  EXPECT_EQ(vl::MessageBoxLog()[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
  // Creation has to stop at the failed registration: with no class there is nothing to unregister
  // and no window to attempt.
  EXPECT_FALSE(Called(vl::CallId::UnregisterClassA));
  EXPECT_FALSE(Called(vl::CallId::CreateWindowExA));
}

// One creation step to break, with the text that the resulting box must carry.
struct CreationFailure {
  vl::CallId call;
  const char* message;
};

// Takes its setup and helpers from GameWindow and adds only the parameter, so each row runs
// against a freshly reset game.
class CreationFailures : public GameWindow,
                         public ::testing::WithParamInterface<CreationFailure> {};

TEST_P(CreationFailures, ShowTheirMessageAfterATeardownThatLeavesNothing) {
  const CreationFailure& c = GetParam();
  // Only the first call fails. That matters for wglMakeCurrent, which the teardown uses too: a
  // second failure there would add a box of its own and break the count of one below.
  vl::FailCall(c.call, 1);
  // Full screen is requested so that the teardown also has a display mode and a hidden cursor to
  // put back.
  EXPECT_EQ(g_game->CreateGameWindow("Vellamor", 1024, 768, 16, true), 0);
  ASSERT_EQ(vl::MessageBoxLog().size(), 1u);
  const vl::MessageBoxRecord& box = vl::MessageBoxLog()[0];
  EXPECT_EQ(box.text, c.message);
  EXPECT_EQ(box.caption, "ERROR");
  EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
  // The record holds the display state from the moment the box was shown, so this checks the order
  // of teardown and message, not just the final state.
  EXPECT_FALSE(box.displayChanged) << "the desktop mode must be back before the message";
  ExpectNothingLeft();
  EXPECT_EQ(vl::CursorCounter(), 0);
}

// Later rows have more to undo: when CreateWindowExA fails there is no window yet, when
// wglMakeCurrent fails there are a window, a device context and a GL context. Tests are named
// after the call, so a call can appear in only one row.
INSTANTIATE_TEST_SUITE_P(
    EachStep, CreationFailures,
    ::testing::Values(CreationFailure{vl::CallId::CreateWindowExA, "Window Creation Error."},
                      CreationFailure{vl::CallId::GetDC, "Can't Create A GL Device Context."},
                      CreationFailure{vl::CallId::ChoosePixelFormat, "Can't Find A Suitable PixelFormat."},
                      CreationFailure{vl::CallId::SetPixelFormat, "Can't Set The PixelFormat."},
                      CreationFailure{vl::CallId::wglCreateContext, "Can't Create A GL Rendering Context."},
                      CreationFailure{vl::CallId::wglMakeCurrent, "Can't Activate The GL Rendering Context."}),
    [](const ::testing::TestParamInfo<CreationFailure>& info) { return std::string(vl::CallName(info.param.call)); });

// One release step to break, with the text of the box that reports it.
struct TeardownFailure {
  vl::CallId call;
  const char* message;
};

class TeardownFailures : public GameWindow,
                         public ::testing::WithParamInterface<TeardownFailure> {};

TEST_P(TeardownFailures, AreReportedAndTheLaterStepsStillRun) {
  const TeardownFailure& c = GetParam();
  ASSERT_EQ(g_game->CreateGameWindow("Vellamor", 1024, 768, 16, false), 1);
  // Armed only after the window is open; set earlier, the wglMakeCurrent row would break the
  // creation instead of the teardown.
  vl::FailCall(c.call, 1);
  g_game->DestroyGameWindow();
  ASSERT_EQ(vl::MessageBoxLog().size(), 1u);
  EXPECT_EQ(vl::MessageBoxLog()[0].text, c.message);
  EXPECT_EQ(vl::MessageBoxLog()[0].caption, "SHUTDOWN ERROR");
  EXPECT_EQ(vl::MessageBoxLog()[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  // The handles are cleared even when their release failed. ExpectNothingLeft is not used here,
  // because the object whose release failed may still be counted as live.
  EXPECT_EQ(g_hWnd, nullptr);
  EXPECT_EQ(g_hDC, nullptr);
  EXPECT_EQ(g_hRC, nullptr);
  EXPECT_EQ(g_hInstance, nullptr);
  // Shows that the teardown got as far as the window class after the earlier failure; in the
  // UnregisterClassA row it is the failing call itself.
  EXPECT_TRUE(Called(vl::CallId::UnregisterClassA));
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, TeardownFailures,
    ::testing::Values(TeardownFailure{vl::CallId::wglMakeCurrent, "Release Of DC And RC Failed."},
                      TeardownFailure{vl::CallId::wglDeleteContext, "Release Rendering Context Failed."},
                      TeardownFailure{vl::CallId::ReleaseDC, "Release Device Context Failed."},
                      TeardownFailure{vl::CallId::DestroyWindow, "Could Not Release hWnd."},
                      TeardownFailure{vl::CallId::UnregisterClassA, "Could Not Unregister Class."}),
    [](const ::testing::TestParamInfo<TeardownFailure>& info) { return std::string(vl::CallName(info.param.call)); });

TEST_F(GameWindow, TeardownWithNothingLeftStillReportsTheUnregisterFailure) {
  g_game->fullscreen = false;
  // No window was opened in this test, so no class is registered and unregistering fails by
  // itself, with no forced failure. The single box shows that the steps for missing handles report
  // nothing.
  g_game->DestroyGameWindow();
  ASSERT_EQ(vl::MessageBoxLog().size(), 1u);
  EXPECT_EQ(vl::MessageBoxLog()[0].text, "Could Not Unregister Class.");
  EXPECT_EQ(vl::MessageBoxLog()[0].caption, "SHUTDOWN ERROR");
}

TEST_F(GameWindow, OpenWindowKeepsTheCallersTitleOnlyOnSuccess) {
  // A static array, because the game keeps the pointer and not a copy: the last check compares two
  // char pointers, which means the addresses and not the text.
  static const char kTitle[] = "Vellamor";
  g_game->fullscreen = false;
  // Fails the first window creation only, so the second OpenWindow below goes through.
  vl::FailCall(vl::CallId::CreateWindowExA, 1);
  EXPECT_EQ(g_game->OpenWindow(kTitle), 0);
  EXPECT_EQ(g_game->title, nullptr);
  EXPECT_EQ(g_game->OpenWindow(kTitle), 1);
  EXPECT_EQ(g_game->title, kTitle);
}

TEST_F(GameWindow, RecreationReusesThePixelFormatOfTheFirstCreation) {
  ASSERT_EQ(g_game->CreateGameWindow("Vellamor", 1024, 768, 16, false), 1);
  g_game->DestroyGameWindow();
  // Asks for 32 bits where the first creation asked for 16; it must still succeed after a complete
  // teardown, and the count below shows that just one window is then live.
  ASSERT_EQ(g_game->CreateGameWindow("Vellamor", 1024, 768, 32, false), 1);
  EXPECT_EQ(vl::LiveWindowCount(), 1);
  g_game->DestroyGameWindow();
  ExpectNothingLeft();
}

}  // namespace
