// The thread's message queue: posted messages first, then input translated
// from SDL events into the messages a Windows program receives.
#include <SDL.h>

#include <array>
#include <deque>

#include "layer_internal.h"
#include "test_controls.h"

namespace vl {
namespace {

// Turns SDL events into Windows-style messages and hands them out through PeekMessageA. Two queues
// hold them: g_posted for messages the program posts, g_input for translated keyboard and window
// events. PeekMessageA searches g_posted, then g_input, and drains SDL only when neither holds a
// match, after which it searches g_input once more. DispatchMessageA then passes a taken message
// to its window's procedure. Key translation also keeps press and repeat times per virtual key, so
// that held keys repeat at a steady pace.
std::deque<MSG> g_posted;
std::deque<MSG> g_input;

// Time and cursor position are stamped when the message is queued, not when the program takes it.
MSG MakeMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{};
  m.hwnd = wnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = internal::NowMilliseconds();
  internal::CurrentCursor(&m.pt);
  return m;
}

// A null wnd accepts messages for any window. A non-null one skips messages queued without a
// window, such as the WM_QUIT from PostQuitMessage. Filter bounds of 0 and 0 mean no filter;
// otherwise both ends are inclusive.
bool Matches(const MSG& m, HWND wnd, UINT filterMin, UINT filterMax) {
  if (wnd != nullptr && m.hwnd != wnd) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return m.message >= filterMin && m.message <= filterMax;
}

bool Take(std::deque<MSG>& queue, MSG* out, HWND wnd, UINT filterMin, UINT filterMax, bool remove) {
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!Matches(*it, wnd, filterMin, filterMax)) continue;
    *out = *it;
    // Erasing invalidates the iterator, so the key state is updated from the copy in out. A peek
    // without removal leaves both the queue and the key state alone.
    if (remove) {
      queue.erase(it);
      internal::NoteKeyTaken(out->message, out->wParam);
    }
    return true;
  }
  return false;
}

// Alt and F10 count as system keys even when the event carries no Alt modifier.
bool IsSystemKey(int vk, bool altHeld) { return altHeld || vk == VK_F10 || vk == VK_MENU; }

// Windows repeats a held key only after its keyboard delay (500 ms by
// default) and then about 30 times a second. An X server that falls behind
// fires its autorepeat in a burst for a key it releases late, so a short press
// would arrive as several presses; repeats are passed on by our own clock.
const DWORD kRepeatDelayMs = 500;
const DWORD kRepeatIntervalMs = 33;
std::array<DWORD, 256> g_pressedAt{};
std::array<DWORD, 256> g_repeatedAt{};

// vk indexes 256-entry arrays, so it must lie in 0 to 255. For a key pressed at 1000 ms, a repeat
// at 1499 is dropped and one at 1500 passes; the next can pass at 1533. The unsigned subtraction
// stays correct when the millisecond clock wraps.
bool RepeatIsDue(int vk) {
  const DWORD now = internal::NowMilliseconds();
  if (now - g_pressedAt[vk] < kRepeatDelayMs || now - g_repeatedAt[vk] < kRepeatIntervalMs) {
    return false;
  }
  g_repeatedAt[vk] = now;
  return true;
}

void TranslateKey(const SDL_KeyboardEvent& e) {
  HWND wnd = internal::WindowFromSdlId(e.windowID);
  if (wnd == nullptr) wnd = internal::FocusWindow();
  if (wnd == nullptr) return;
  int vk = internal::VirtualKeyFromSdl(e.keysym.sym, e.keysym.scancode);
  if (vk == 0) return;
  bool down = e.type == SDL_KEYDOWN;
  if (down && e.repeat && !RepeatIsDue(vk)) return;
  // A fresh press restarts both clocks, so an earlier hold of the same key cannot let a repeat
  // through early.
  if (down && !e.repeat) g_pressedAt[vk] = g_repeatedAt[vk] = internal::NowMilliseconds();
  bool alt = (e.keysym.mod & KMOD_ALT) != 0;
  // Repeat count 1; bit 29 Alt held, bit 30 key was down, bit 31 released.
  LPARAM lParam = 1;
  if (alt) lParam |= LPARAM(1) << 29;
  // A plain release sets bits 30 and 31 on top of the count, giving 0xC0000001; a first press
  // without Alt is just 1.
  if (!down || e.repeat) lParam |= LPARAM(1) << 30;
  if (!down) lParam |= LPARAM(1) << 31;
  UINT message;
  if (IsSystemKey(vk, alt)) {
    message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
  } else {
    message = down ? WM_KEYDOWN : WM_KEYUP;
  }
  internal::QueueInput(wnd, message, static_cast<WPARAM>(vk), lParam);
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
  HWND wnd = internal::WindowFromSdlId(e.windowID);
  internal::WindowRecord* w = internal::FindWindow(wnd);
  if (w == nullptr) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      internal::QueueInput(wnd, WM_CLOSE, 0, 0);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      // The record takes the new size at once, while the procedure hears of it only when the
      // queued WM_SIZE is dispatched.
      w->clientWidth = e.data1;
      w->clientHeight = e.data2;
      bool maximized = (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_MAXIMIZED) != 0;
      internal::QueueInput(wnd, WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                           MAKELPARAM(e.data1, e.data2));
      break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
      // The high word of wParam is the minimized flag, the low word the activation state.
      internal::QueueInput(wnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      internal::QueueInput(wnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
      internal::UpdateMouseMode();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      bool minimized = (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_MINIMIZED) != 0;
      internal::QueueInput(wnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, minimized ? 1 : 0), 0);
      internal::UpdateMouseMode();
      break;
    }
    default:
      break;
  }
}

void PumpSdlEvents() {
  // Checks whether video is up without starting it, so peeking at messages never opens a display.
  if (IsHeadless() || !internal::VideoStarted()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        TranslateKey(e.key);
        break;
      case SDL_WINDOWEVENT:
        TranslateWindowEvent(e.window);
        break;
      case SDL_QUIT: {
        // An interrupt or the session ending: ask the window to close.
        HWND wnd = internal::FirstWindow();
        if (wnd != nullptr) internal::QueueInput(wnd, WM_CLOSE, 0, 0);
        break;
      }
      case SDL_MOUSEMOTION:
        if (internal::CursorIsVirtual()) internal::AddRelativeMotion(e.motion.xrel, e.motion.yrel);
        break;
      default:
        break;
    }
  }
}

}  // namespace

namespace internal {

void PostToQueue(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  g_posted.push_back(MakeMessage(wnd, msg, wParam, lParam));
}

void QueueInput(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  g_input.push_back(MakeMessage(wnd, msg, wParam, lParam));
}

// Called when a window is destroyed. A pending WM_QUIT has a null window and therefore survives.
void DropMessagesFor(HWND wnd) {
  auto drop = [wnd](std::deque<MSG>& queue) {
    for (auto it = queue.begin(); it != queue.end();) {
      it = it->hwnd == wnd ? queue.erase(it) : it + 1;
    }
  };
  drop(g_posted);
  drop(g_input);
}

void ResetQueue() {
  g_posted.clear();
  g_input.clear();
  g_pressedAt.fill(0);
  g_repeatedAt.fill(0);
  // Events still waiting inside SDL would otherwise be translated after the reset.
  if (VideoStarted()) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace internal

void PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  internal::PostToQueue(wnd, msg, wParam, lParam);
}

}  // namespace vl

BOOL PeekMessageA(MSG* msg, HWND wnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
  vl::internal::LogCall("PeekMessageA");
  if (msg == nullptr) return FALSE;
  bool remove = (removeMsg & PM_REMOVE) != 0;
  if (vl::Take(vl::g_posted, msg, wnd, filterMin, filterMax, remove)) return TRUE;
  if (vl::Take(vl::g_input, msg, wnd, filterMin, filterMax, remove)) return TRUE;
  vl::PumpSdlEvents();
  return vl::Take(vl::g_input, msg, wnd, filterMin, filterMax, remove) ? TRUE : FALSE;
}

// Only tells key messages from the rest; no character message is queued.
BOOL TranslateMessage(const MSG* msg) {
  vl::internal::LogCall("TranslateMessage");
  if (msg == nullptr) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      return TRUE;
    default:
      return FALSE;
  }
}

// A message whose window is null or already destroyed reaches no procedure and yields 0.
LRESULT DispatchMessageA(const MSG* msg) {
  vl::internal::LogCall("DispatchMessageA");
  if (msg == nullptr) return 0;
  return vl::internal::SendToWindow(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  vl::internal::LogCall("PostQuitMessage");
  vl::internal::PostToQueue(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

// Does nothing for any message, so a procedure that forwards WM_CLOSE here keeps its window. The 0
// also lets CreateWindowExA go on when WM_CREATE is forwarded.
LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) {
  vl::internal::LogCall("DefWindowProcA");
  return 0;
}
