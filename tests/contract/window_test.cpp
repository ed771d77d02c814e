// Window classes, window creation and teardown, and the messages that reach
// the window procedure on the way: what the game window is built on.
#include <string>

#include "contract.h"
#include "driver.h"
#include "test_window.h"

using contract::CreateTestWindow;
using contract::FindSeen;
using contract::RegisterTestClass;
using contract::Seen;

CONTRACT_CASE(AClassNameIsRegisteredOnceAndUnregisteredOnce) {
  EXPECT_TRUE(RegisterTestClass() != 0);
  EXPECT_EQ(RegisterTestClass(), ATOM(0));
  EXPECT_EQ(UnregisterClassA(contract::kTestClass, GetModuleHandleA(nullptr)), BOOL(TRUE));
  // The game's teardown reports this one ("Could Not Unregister Class.").
  EXPECT_EQ(UnregisterClassA(contract::kTestClass, GetModuleHandleA(nullptr)), BOOL(FALSE));
}

// The port lets such a class go: the game's teardown, when DestroyWindow
// fails, then reports that one failure only, and the game never unregisters
// its class before destroying the window otherwise.
CONTRACT_CASE_NOT_ON_LINUX(AClassWithAWindowCannotBeUnregistered,
                           "the port unregisters a class that still has windows") {
  ASSERT_TRUE(RegisterTestClass() != 0);
  HWND wnd = CreateTestWindow("Contract", WS_OVERLAPPEDWINDOW, WS_EX_APPWINDOW, 200, 150);
  ASSERT_TRUE(wnd != nullptr);
  EXPECT_EQ(UnregisterClassA(contract::kTestClass, GetModuleHandleA(nullptr)), BOOL(FALSE));
  DestroyWindow(wnd);
  EXPECT_EQ(UnregisterClassA(contract::kTestClass, GetModuleHandleA(nullptr)), BOOL(TRUE));
}

// WM_CREATE comes first; the client size arrives in a WM_SIZE before
// ShowWindow returns, and for a popup (the full-screen window) already before
// CreateWindowExA returns. The frame AdjustWindowRectEx adds is exactly the
// frame the window gets, so the client area is the size asked for.
// (Windows sends an overlapped window its first WM_SIZE when it is first
// shown; the port sends it at creation too, which the game, sizing its scene
// itself after showing, cannot tell apart.)
CONTRACT_CASE(CreationAndShowingSendTheClientSize) {
  struct Style {
    const char* name;
    DWORD style;
    DWORD exStyle;
    bool sizedAtCreation;
  };
  const Style styles[] = {
      {"windowed", WS_OVERLAPPEDWINDOW, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, false},
      {"popup", WS_POPUP, WS_EX_APPWINDOW, true},
  };
  ASSERT_TRUE(RegisterTestClass() != 0);
  for (const Style& s : styles) {
    contract::Row row(s.name);
    Seen().clear();
    HWND wnd = CreateTestWindow("Contract", s.style, s.exStyle, 320, 240);
    EXPECT_TRUE(wnd != nullptr);
    if (wnd == nullptr) continue;
    EXPECT_TRUE(!Seen().empty() && Seen()[0].message == WM_CREATE);
    if (s.sizedAtCreation) EXPECT_TRUE(FindSeen(WM_SIZE, SIZE_RESTORED) != nullptr);
    ShowWindow(wnd, SW_SHOW);
    const contract::SeenMessage* size = FindSeen(WM_SIZE, SIZE_RESTORED);
    EXPECT_TRUE(size != nullptr);
    if (size != nullptr) {
      EXPECT_EQ(LOWORD(size->lParam), WORD(320));
      EXPECT_EQ(HIWORD(size->lParam), WORD(240));
    }
    DestroyWindow(wnd);
  }
  UnregisterClassA(contract::kTestClass, GetModuleHandleA(nullptr));
}

// The game's start: show, foreground, focus. The window is then active (not
// minimised) and has the keyboard focus; its device context is its own.
CONTRACT_CASE(AShownWindowIsActivatedAndFocused) {
  ASSERT_TRUE(RegisterTestClass() != 0);
  HWND wnd = CreateTestWindow("Contract", WS_OVERLAPPEDWINDOW, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE,
                              320, 240);
  ASSERT_TRUE(wnd != nullptr);
  Seen().clear();
  EXPECT_TRUE(contract::ShowAndActivate(wnd));
  EXPECT_TRUE(GetFocus() == wnd);
  HDC dc = GetDC(wnd);
  EXPECT_TRUE(dc != nullptr);
  EXPECT_TRUE(GetDC(wnd) == dc);
  EXPECT_EQ(ReleaseDC(wnd, dc), 1);
  DestroyWindow(wnd);
  UnregisterClassA(contract::kTestClass, GetModuleHandleA(nullptr));
}

// DestroyWindow sends WM_DESTROY before it returns; the handle is then
// unknown to every call that takes it.
CONTRACT_CASE(DestroyingSendsDestroyAndForgetsTheHandle) {
  ASSERT_TRUE(RegisterTestClass() != 0);
  HWND wnd = CreateTestWindow("Contract", WS_OVERLAPPEDWINDOW, WS_EX_APPWINDOW, 320, 240);
  ASSERT_TRUE(wnd != nullptr);
  EXPECT_TRUE(contract::ShowAndActivate(wnd));
  Seen().clear();
  EXPECT_EQ(DestroyWindow(wnd), BOOL(TRUE));
  EXPECT_TRUE(FindSeen(WM_DESTROY, 0) != nullptr);
  EXPECT_EQ(DestroyWindow(wnd), BOOL(FALSE));
  EXPECT_TRUE(GetDC(wnd) == nullptr);
  EXPECT_EQ(SetWindowTextA(wnd, "gone"), BOOL(FALSE));
  EXPECT_TRUE(GetFocus() != wnd);
  UnregisterClassA(contract::kTestClass, GetModuleHandleA(nullptr));
}

// The main loop ends on WM_QUIT, which carries PostQuitMessage's code and
// belongs to no window.
CONTRACT_CASE(PostQuitMessageEndsTheMessageLoop) {
  PostQuitMessage(7);
  MSG msg{};
  bool seen = false;
  const DWORD start = GetTickCount();
  while (!seen && GetTickCount() - start < 2000) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      contract::SleepMs(5);
    } else if (msg.message == WM_QUIT) {
      seen = true;
    } else {
      DispatchMessageA(&msg);
    }
  }
  ASSERT_TRUE(seen);
  EXPECT_EQ(msg.wParam, WPARAM(7));
  EXPECT_TRUE(msg.hwnd == nullptr);
}
