// The thread's message queue: posted messages first, then the input the
// backend's event pump queued.
#include <deque>

#include "backend.h"
#include "platform_calls.h"

namespace vl {
namespace {

// Both deques run oldest first; PeekMessageA searches g_posted before g_input, so a posted message
// overtakes input that arrived earlier.
std::deque<MSG> g_posted;
std::deque<MSG> g_input;

// Time and cursor position are stamped here, when the message is queued, not when the game takes
// it.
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

bool g_closeAsked = false;  // a quit signal has become WM_CLOSE

// A quit signal reaches the game as its window's WM_CLOSE, ahead of all else;
// with no window to ask, the process ends here.
void AskToCloseOnQuitSignal() {
  // The flag keeps later peeks from queueing another WM_CLOSE while the signal still reads
  // nonzero.
  if (internal::QuitSignal() == 0 || g_closeAsked) return;
  g_closeAsked = true;
  HWND wnd = internal::FirstWindow();
  if (wnd == nullptr) internal::EndForQuitSignal();
  g_posted.push_front(MakeMessage(wnd, WM_CLOSE, 0, 0));
}

// A null wnd accepts messages of any window, and 0, 0 means no range. Otherwise both ends count:
// 0x100 to 0x108 takes WM_KEYUP (0x101) and passes over WM_CLOSE (0x10).
bool Matches(const MSG& m, HWND wnd, UINT filterMin, UINT filterMax) {
  if (wnd != nullptr && m.hwnd != wnd) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return m.message >= filterMin && m.message <= filterMax;
}

// Hands out the oldest match; messages passed over keep their places.
bool Take(std::deque<MSG>& queue, MSG* out, HWND wnd, UINT filterMin, UINT filterMax, bool remove) {
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!Matches(*it, wnd, filterMin, filterMax)) continue;
    *out = *it;
    if (remove) {
      // The erase ends the iterator's life, so the key is noted from the copy in *out. A peek that
      // leaves the message queued leaves the key state alone too.
      queue.erase(it);
      internal::NoteKeyTaken(out->message, out->wParam);
    }
    return true;
  }
  return false;
}

}  // namespace

namespace internal {

void PostToQueue(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  g_posted.push_back(MakeMessage(wnd, msg, wParam, lParam));
}

void QueueInput(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  g_input.push_back(MakeMessage(wnd, msg, wParam, lParam));
}

void DropMessagesFor(HWND wnd) {
  auto drop = [wnd](std::deque<MSG>& queue) {
    for (auto it = queue.begin(); it != queue.end();) {
      // Erasing invalidates deque iterators, so the walk goes on from the one erase returns.
      it = it->hwnd == wnd ? queue.erase(it) : it + 1;
    }
  };
  drop(g_posted);
  drop(g_input);
}

void ResetQueue() {
  g_posted.clear();
  g_input.clear();
  g_closeAsked = false;
}

}  // namespace internal

}  // namespace vl

namespace vl {
namespace platform {

BOOL PeekMessageA(MSG* msg, HWND wnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
  if (msg == nullptr) return FALSE;
  bool remove = (removeMsg & PM_REMOVE) != 0;
  vl::AskToCloseOnQuitSignal();
  if (vl::Take(vl::g_posted, msg, wnd, filterMin, filterMax, remove)) return TRUE;
  if (vl::Take(vl::g_input, msg, wnd, filterMin, filterMax, remove)) return TRUE;
  // Reached only when neither queue held a match; the second search sees what the pump queued as
  // input.
  vl::internal::ActiveBackend().PumpEvents();
  return vl::Take(vl::g_input, msg, wnd, filterMin, filterMax, remove) ? TRUE : FALSE;
}

// Only reports whether this is a key message; no WM_CHAR is queued.
BOOL TranslateMessage(const MSG* msg) {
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

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr) return 0;
  return vl::internal::SendToWindow(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// The exit code travels in wParam, behind messages already posted but ahead of waiting input.
void PostQuitMessage(int exitCode) {
  vl::internal::PostToQueue(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) {
  return 0;
}

}  // namespace platform
}  // namespace vl
