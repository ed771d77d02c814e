// The test window's class and procedure, and the message pump the cases use.
#include "test_window.h"

#include "driver.h"

namespace contract {

// Windows of this class append chosen messages to one list shared by the whole process, which
// tests then search or wait on. The class must be registered before a window is created. Messages
// reach the procedure directly during calls such as ShowWindow, or through the pump. Nothing here
// empties the list, so callers clear it between checks.
const char kTestClass[] = "ContractWindow";

std::vector<SeenMessage>& Seen() {
  static std::vector<SeenMessage> seen;
  return seen;
}

namespace {

LRESULT CALLBACK TestWindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_DESTROY:
      Seen().push_back({message, wParam, lParam, 0});
      break;
    // What the game's procedure handles itself, without default processing.
    case WM_ACTIVATE:
    case WM_SIZE:
      Seen().push_back({message, wParam, lParam, 0});
      return 0;
    // System keys too are only recorded: their default processing would
    // enter the menu loop.
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      // Read here because GetKeyState follows the messages the thread has taken, so a later call
      // could give another state.
      Seen().push_back({message, wParam, lParam, GetKeyState(static_cast<int>(wParam))});
      return 0;
    case WM_CLOSE:
      Seen().push_back({message, wParam, lParam, 0});
      // Returning without default processing leaves the window standing; only the loop is told to
      // end.
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(wnd, message, wParam, lParam);
}

}  // namespace

ATOM RegisterTestClass() {
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
  wc.lpfnWndProc = TestWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kTestClass;
  return RegisterClassA(&wc);
}

HWND CreateTestWindow(const char* title, DWORD style, DWORD exStyle, int width, int height) {
  RECT rect{0, 0, width, height};
  // Moves the edges outwards: 8-pixel side borders turn 0..320 into -8..328, hence the width of
  // 336 taken by subtraction below.
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  return CreateWindowExA(exStyle, kTestClass, title, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                         0, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Tested before the clock, so even a zero timeout handles the queue once.
    if (done()) return true;
    // Unsigned subtraction stays right when the tick count wraps.
    if (GetTickCount() - start > static_cast<DWORD>(timeoutMs)) return false;
    SleepMs(5);
  }
}

bool ShowAndActivate(HWND wnd) {
  ShowWindow(wnd, SW_SHOW);
  SetForegroundWindow(wnd);
  SetFocus(wnd);
  return PumpUntil(
      [] {
        for (const SeenMessage& m : Seen()) {
          // A nonzero high word means the window is minimised.
          if (m.message == WM_ACTIVATE && LOWORD(m.wParam) != WA_INACTIVE &&
              HIWORD(m.wParam) == 0) {
            return true;
          }
        }
        return false;
      },
      3000);
}

// The pointer is into the list, so recording another message or clearing may invalidate it.
const SeenMessage* FindSeen(UINT message, WPARAM wParam) {
  for (const SeenMessage& m : Seen()) {
    if (m.message == message && m.wParam == wParam) return &m;
  }
  return nullptr;
}

}  // namespace contract
