// The title shows the number of frames run since its last update, once more
// than a second has passed.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

LRESULT CALLBACK QuietProcedure(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(wnd, msg, wParam, lParam);
}

// A headless window titled as the game's is at creation.
class TitleRateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &QuietProcedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TitleRateTest";
    ASSERT_NE(RegisterClassA(&wc), 0);
    g_hWnd = CreateWindowExA(0, "TitleRateTest", "Vellamor", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                             480, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(g_hWnd, nullptr);
  }
  void TearDown() override { vt::ResetGameState(); }

  // One call at the given clock time.
  void CallAt(uint32_t milliseconds) {
    vl::SetFakeClock(milliseconds);
    UpdateTitleRate();
  }
};

struct SingleCall {
  const char* name;
  uint32_t lastTime;     // tick count (ms) a previous update left
  float framesBefore;    // calls counted since then
  uint32_t now;          // milliseconds
  const char* title;     // window title afterwards
  float framesAfter;
  uint32_t lastTimeAfter;
};

const uint32_t kTenDays = 10u * 24 * 3600 * 1000;
const uint32_t kBeforeWrap = 4294967000u;  // 296 ms before the tick count wraps

const SingleCall kSingleCalls[] = {
    // Any system up for more than a second updates at the very first call.
    {"first call after start-up", 0, 0.0f, 10000, "FPS: 1", 0.0f, 10000},
    {"exactly one second is not enough", 10000, 59.0f, 11000, "Vellamor", 60.0f, 10000},
    {"just over one second updates", 10000, 59.0f, 11001, "FPS: 60", 0.0f, 11001},
    {"within the first second of uptime", 0, 0.0f, 1000, "Vellamor", 1.0f, 0},
    // The counter is a float; its conversion truncates.
    {"fractional counter is truncated", 10000, 58.75f, 12000, "FPS: 59", 0.0f, 12000},
    // Days of uptime keep the millisecond: the interval is still one second.
    {"ten days up, exactly one second", kTenDays, 59.0f, kTenDays + 1000, "Vellamor", 60.0f,
     kTenDays},
    {"ten days up, just over one second", kTenDays, 59.0f, kTenDays + 1001, "FPS: 60", 0.0f,
     kTenDays + 1001},
    // Across the wrap of the tick count the interval is measured all the same.
    {"wrapped, under a second", kBeforeWrap, 3.0f, 500, "Vellamor", 4.0f, kBeforeWrap},
    {"wrapped, over a second", kBeforeWrap, 59.0f, 800, "FPS: 60", 0.0f, 800},
};

TEST_F(TitleRateTest, SingleCallsFollowTheIntervalRules) {
  for (const SingleCall& c : kSingleCalls) {
    SCOPED_TRACE(c.name);
    SetWindowTextA(g_hWnd, "Vellamor");
    g_titleText[0] = '\0';
    g_titleLastTime = c.lastTime;
    g_titleFrames = c.framesBefore;
    CallAt(c.now);
    EXPECT_EQ(vl::WindowTitle(g_hWnd), c.title);
    if (std::string(c.title) != "Vellamor") {
      EXPECT_STREQ(g_titleText, c.title);
    }
    EXPECT_FLOAT_EQ(g_titleFrames, c.framesAfter);
    EXPECT_EQ(g_titleLastTime, c.lastTimeAfter);
  }
}

TEST_F(TitleRateTest, SixtyFramesASecondCountFromTheUpdatingCall) {
  CallAt(10000);
  ASSERT_EQ(vl::WindowTitle(g_hWnd), "FPS: 1");

  // Calls every 1/60 s up to and including exactly one second later.
  for (int frame = 1; frame <= 60; ++frame) CallAt(10000 + frame * 1000 / 60);
  EXPECT_EQ(vl::WindowTitle(g_hWnd), "FPS: 1");

  // The first call past the second counts itself, not the call at 10000.
  CallAt(11016);
  EXPECT_EQ(vl::WindowTitle(g_hWnd), "FPS: 61");

  // The next interval starts at 11016, not at 11000.
  CallAt(12010);
  EXPECT_EQ(vl::WindowTitle(g_hWnd), "FPS: 61");
  CallAt(12017);
  EXPECT_EQ(vl::WindowTitle(g_hWnd), "FPS: 2");
}

}  // namespace
