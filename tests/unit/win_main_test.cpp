// The program entry and main loop, run for real in the port's no-display
// mode: the start-up question, the sound, the ways the loop ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/test_support.h"

namespace {

// A floor under the start that wears the finish texture, and one beside it.
const char kFinishWorld[] =
    "NUMPOLLIES 2\n"
    "-1 0 -1 0 0\n-1 0 1 0 1\n1 0 1 1 1\n#FINISH.BMP\n"
    "-5 0 -5 0 0\n-5 0 -4 0 1\n-4 0 -4 1 1\n#FINISH.BMP\n";

class WinMainTest : public ::testing::Test {
 protected:
  void Start(const std::string& world) {
    vt::ResetGameState();
    std::string dir = vt::MakeScratchDir("win_main");
    vt::WriteFile(dir + "/data/world.txt", world);
    chdir_ = std::make_unique<vt::ScopedChdir>(dir);
  }
  void TearDown() override {
    vt::ResetGameState();
    chdir_.reset();
  }
  static int RunGame() { return WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW); }

  std::unique_ptr<vt::ScopedChdir> chdir_;
};

TEST_F(WinMainTest, AsksAboutFullScreenAndAnswerNoOpensAWindow) {
  Start("NUMPOLLIES 0\n");
  vl::ScriptMessageBoxAnswers({IDNO});
  g_keys[VK_ESCAPE] = true;  // the first frame ends the run
  EXPECT_EQ(RunGame(), 0);
  ASSERT_GE(vl::MessageBoxLog().size(), 1u);
  const vl::MessageBoxRecord& box = vl::MessageBoxLog()[0];
  EXPECT_EQ(box.text, "Schermo intero?");
  EXPECT_EQ(box.caption, "Start FullScreen?");
  EXPECT_EQ(box.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(vl::MessageBoxLog().size(), 1u);
  EXPECT_FALSE(vl::CurrentDisplay().changed);
  EXPECT_EQ(vl::LiveWindowCount(), 0);
  EXPECT_EQ(g_game, nullptr);
}

TEST_F(WinMainTest, StartsTheLoopingSoundAndHidesTheCursor) {
  Start("NUMPOLLIES 0\n");
  vl::ScriptMessageBoxAnswers({IDNO});
  g_keys[VK_ESCAPE] = true;
  RunGame();
  vl::SoundRequest sound = vl::LastSoundRequest();
  EXPECT_TRUE(sound.made);
  EXPECT_EQ(sound.name, "Data/Sounds/Sottofondo.wav");
  EXPECT_EQ(sound.flags, 0x20019u);
  EXPECT_EQ(vl::CursorCounter(), -1);
}

TEST_F(WinMainTest, FullScreenHidesTheCursorTwiceAndRestoresTheDisplayAtTheEnd) {
  Start("NUMPOLLIES 0\n");
  vl::ScriptMessageBoxAnswers({IDYES});
  g_keys[VK_ESCAPE] = true;
  EXPECT_EQ(RunGame(), 0);
  EXPECT_FALSE(vl::CurrentDisplay().changed);
  // Hidden by the window and by the loop; the teardown shows it once.
  EXPECT_EQ(vl::CursorCounter(), -1);
}

TEST_F(WinMainTest, AWindowThatCannotOpenEndsTheRunWithNothingStarted) {
  Start("NUMPOLLIES 0\n");
  vl::ScriptMessageBoxAnswers({IDNO});
  vl::FailCall(vl::CallId::RegisterClassA);
  EXPECT_EQ(RunGame(), 0);
  EXPECT_FALSE(vl::LastSoundRequest().made);
  EXPECT_EQ(vl::CursorCounter(), 0);
  EXPECT_NE(g_game, nullptr);  // not deleted on this path
}

TEST_F(WinMainTest, QuitMessageEndsTheLoopInThePassThatTakesItWithItsCode) {
  struct Case {
    WPARAM code;
  } cases[] = {{0}, {3}};
  for (const Case& c : cases) {
    Start("NUMPOLLIES 0\n");
    vl::ScriptMessageBoxAnswers({IDNO});
    vl::PostMessage(nullptr, WM_QUIT, c.code, 0);
    EXPECT_EQ(RunGame(), static_cast<int>(c.code));
    EXPECT_EQ(g_rateFrames, 0) << "a pass that takes a message runs no frame";
  }
}

TEST_F(WinMainTest, StandingOnTheFinishEndsTheRunAfterThatFrame) {
  Start(kFinishWorld);
  vl::ScriptMessageBoxAnswers({IDNO});
  EXPECT_EQ(RunGame(), 0);
  EXPECT_EQ(g_finished, 1);
  EXPECT_EQ(g_rateFrames, 1);
  EXPECT_EQ(vl::LiveWindowCount(), 0);
}

}  // namespace
