// Key state and the cursor's display counter: the controls read letters
// through GetKeyState's high bit, and the game hides the cursor by count.
#include "contract.h"
#include "driver.h"
#include "test_window.h"

using contract::FindSeen;
using contract::Seen;

// The key state follows the key messages as the thread takes them from its
// queue: down (both 0x8000 and 0x80 set) from WM_KEYDOWN on, up again from
// WM_KEYUP, and a key held while no message is taken does not show yet.
CONTRACT_CASE(GetKeyStateFollowsTheKeyMessagesTaken) {
  const int keys[] = {'W', VK_SPACE};
  ASSERT_TRUE(contract::RegisterTestClass() != 0);
  HWND wnd = contract::CreateTestWindow("Contract keys", WS_OVERLAPPEDWINDOW,
                                        WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, 320, 240);
  ASSERT_TRUE(wnd != nullptr);
  EXPECT_TRUE(contract::ShowAndActivate(wnd));
  for (int vk : keys) {
    contract::Row row("key " + std::to_string(vk));
    Seen().clear();
    EXPECT_EQ(GetKeyState(vk) & 0x8080, 0);
    contract::KeyDown(vk);
    contract::SleepMs(100);
    EXPECT_EQ(GetKeyState(vk) & 0x8080, 0);
    EXPECT_TRUE(
        contract::PumpUntil([vk] { return FindSeen(WM_KEYDOWN, WPARAM(vk)) != nullptr; }, 3000));
    const contract::SeenMessage* down = FindSeen(WM_KEYDOWN, WPARAM(vk));
    if (down != nullptr) EXPECT_EQ(down->keyState & 0x8080, 0x8080);
    EXPECT_EQ(GetKeyState(vk) & 0x8080, 0x8080);
    contract::KeyUp(vk);
    EXPECT_TRUE(
        contract::PumpUntil([vk] { return FindSeen(WM_KEYUP, WPARAM(vk)) != nullptr; }, 3000));
    const contract::SeenMessage* up = FindSeen(WM_KEYUP, WPARAM(vk));
    if (up != nullptr) EXPECT_EQ(up->keyState & 0x8080, 0);
    EXPECT_EQ(GetKeyState(vk) & 0x8080, 0);
  }
  DestroyWindow(wnd);
  UnregisterClassA(contract::kTestClass, GetModuleHandleA(nullptr));
}

// F10 arrives as a system key, which the game's procedure does not record.
CONTRACT_CASE(F10ArrivesAsASystemKey) {
  ASSERT_TRUE(contract::RegisterTestClass() != 0);
  HWND wnd = contract::CreateTestWindow("Contract keys", WS_OVERLAPPEDWINDOW,
                                        WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, 320, 240);
  ASSERT_TRUE(wnd != nullptr);
  EXPECT_TRUE(contract::ShowAndActivate(wnd));
  Seen().clear();
  contract::PressKey(VK_F10);
  EXPECT_TRUE(
      contract::PumpUntil([] { return FindSeen(WM_SYSKEYUP, WPARAM(VK_F10)) != nullptr; }, 3000));
  EXPECT_TRUE(FindSeen(WM_SYSKEYDOWN, WPARAM(VK_F10)) != nullptr);
  EXPECT_TRUE(FindSeen(WM_KEYDOWN, WPARAM(VK_F10)) == nullptr);
  DestroyWindow(wnd);
  UnregisterClassA(contract::kTestClass, GetModuleHandleA(nullptr));
}

// The counter starts at 0 and each call moves it by one and returns it; the
// cursor shows while it is 0 or more. Left where it started.
CONTRACT_CASE(ShowCursorCountsFromZero) {
  struct Step {
    BOOL show;
    int count;
  };
  const Step steps[] = {{FALSE, -1}, {FALSE, -2}, {TRUE, -1}, {TRUE, 0}, {TRUE, 1}, {FALSE, 0}};
  int i = 0;
  for (const Step& s : steps) {
    contract::Row row("step " + std::to_string(i++));
    EXPECT_EQ(ShowCursor(s.show), s.count);
  }
}
