// Window classes, windows, device contexts, titles and the small handle
// services (module, icon, cursor). Each window is a record that follows
// Windows' rules; the backend that made it gives it its native window.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "backend.h"
#include "test_controls.h"

namespace vl {
namespace {

using internal::WindowRecord;

// Keeps the tables of registered classes, live windows and device contexts, and implements the
// Win32 window calls on top of them. CreateWindowExA copies what it needs from a class into a
// window record, has the backend open it, files it under a new handle and then sends WM_CREATE and
// WM_SIZE straight to the procedure. DestroyWindow undoes this in a fixed order. Since a procedure
// may destroy windows while it runs, code that needs a record after sending a message looks the
// handle up again.
struct ClassRecord {
  std::string name;
  WNDPROC proc;
  ATOM atom;
};

// FindClass returns pointers into this vector, so they hold only until a class is added or
// removed.
std::vector<ClassRecord> g_classes;
ATOM g_nextAtom = 0xC000;

// Ordered by handle value, so "the first window" is the oldest one.
std::map<uintptr_t, WindowRecord> g_windows;
std::map<uintptr_t, HWND> g_dcs;  // DC handle -> its window
// Checked through FindWindow before use, so a handle whose window is gone counts as no focus.
HWND g_focus = nullptr;

// A fixed frame for overlapped windows: AdjustWindowRectEx adds it and
// CreateWindowExA takes it off again, so the client size comes out exact.
constexpr int kSizingBorder = 8;
constexpr int kThinBorder = 3;
constexpr int kCaption = 23;

// Class names match without regard to case, as on Windows.
bool SameName(const std::string& a, const char* b) {
  size_t n = std::char_traits<char>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    // The casts matter: tolower is undefined for negative values, which a plain char above 127 can
    // be.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

ClassRecord* FindClass(const char* name) {
  if (name == nullptr) return nullptr;
  for (auto& c : g_classes) {
    if (SameName(c.name, name)) return &c;
  }
  return nullptr;
}

uintptr_t Key(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }

// Clears both the g_dcs entry and the record's own handle, since WindowOfDc relies on the first
// and GetDC on the second.
void ReleaseWindowDc(WindowRecord& w) {
  if (w.dc != nullptr) {
    g_dcs.erase(Key(w.dc));
    w.dc = nullptr;
  }
}

}  // namespace

namespace internal {

// A style with a sizing border and a caption gets 8 on the left, right and bottom and 8 + 23 = 31
// on top. An 800x600 client area thus becomes 816x639 outside, and CreateWindowExA subtracts the
// same amounts to get 800x600 back.
Frame FrameFor(DWORD style) {
  Frame f{0, 0, 0, 0};
  int border = 0;
  if (style & WS_THICKFRAME) {
    border = kSizingBorder;
  } else if ((style & WS_CAPTION) == WS_CAPTION) {
    border = kThinBorder;
  }
  f.left = f.right = f.bottom = f.top = border;
  // WS_CAPTION is made of two bits, so both must be present; a style with WS_BORDER alone has no
  // caption.
  if ((style & WS_CAPTION) == WS_CAPTION) f.top += kCaption;
  return f;
}

// The pointer stays valid while other windows come and go, because map entries do not move, but
// not once this window is erased.
WindowRecord* FindWindow(HWND wnd) {
  if (wnd == nullptr) return nullptr;
  auto it = g_windows.find(Key(wnd));
  return it == g_windows.end() ? nullptr : &it->second;
}

HWND WindowOfSdl(const SDL_Window* window) {
  for (auto& [key, w] : g_windows) {
    if (w.sdl == window) return reinterpret_cast<HWND>(key);
  }
  return nullptr;
}

HWND FirstWindow() {
  return g_windows.empty() ? nullptr : reinterpret_cast<HWND>(g_windows.begin()->first);
}

// Falls back to the oldest window, so keys still have a target when nothing has the focus.
HWND FocusWindow() { return FindWindow(g_focus) != nullptr ? g_focus : FirstWindow(); }

HWND WindowOfDc(HDC dc) {
  if (dc == nullptr) return nullptr;
  auto it = g_dcs.find(Key(dc));
  return it == g_dcs.end() ? nullptr : it->second;
}

// Bypasses the queue. The 0 for a missing procedure is not -1, so a class registered without one
// can still create windows.
LRESULT SendToWindow(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr || w->proc == nullptr) return 0;
  // The procedure may destroy windows; nothing of the record is used after.
  WNDPROC proc = w->proc;
  return proc(wnd, msg, wParam, lParam);
}

void LeaveFullscreenWindows() {
  for (auto& [key, w] : g_windows) {
    if (!w.fullscreen) continue;
    w.fullscreen = false;
    w.backend->LeaveFullscreen(w);
  }
}

// Closes the windows without sending WM_DESTROY, so no procedure runs during a reset. The atom
// counter is not rewound.
void ResetWindows() {
  for (auto& [key, w] : g_windows) w.backend->CloseWindow(w);
  g_windows.clear();
  g_dcs.clear();
  g_classes.clear();
  g_focus = nullptr;
}

}  // namespace internal

WindowInfo GetWindowInfo(HWND wnd) {
  WindowInfo info{};
  const WindowRecord* w = internal::FindWindow(wnd);
  if (w == nullptr) return info;
  info.exists = true;
  info.className = w->className;
  info.title = WindowTitle(wnd);
  info.style = w->style;
  info.exStyle = w->exStyle;
  info.x = w->x;
  info.y = w->y;
  info.outerWidth = w->outerWidth;
  info.outerHeight = w->outerHeight;
  info.clientWidth = w->clientWidth;
  info.clientHeight = w->clientHeight;
  info.visible = w->visible;
  info.fullscreen = w->fullscreen;
  // Comes after the record's values are filled in, so whatever the backend writes replaces them.
  w->backend->DrawableSize(*w, &info.clientWidth, &info.clientHeight, &info.visible);
  return info;
}

int LiveWindowCount() { return static_cast<int>(g_windows.size()); }
int LiveDeviceContextCount() { return static_cast<int>(g_dcs.size()); }

bool IsClassRegistered(const std::string& name) { return FindClass(name.c_str()) != nullptr; }

std::string WindowTitle(HWND wnd) {
  const WindowRecord* w = internal::FindWindow(wnd);
  if (w == nullptr) return "";
  return w->backend->Title(*w);
}

}  // namespace vl

using vl::internal::FindWindow;
using vl::internal::LogCall;
using vl::internal::ShouldFail;
using vl::internal::WindowRecord;

ATOM RegisterClassA(const WNDCLASSA* wc) {
  LogCall("RegisterClassA");
  if (ShouldFail("RegisterClassA")) return 0;
  if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpszClassName[0] == '\0') return 0;
  // Names differing only in case are duplicates and are refused with 0.
  if (vl::FindClass(wc->lpszClassName) != nullptr) return 0;
  ATOM atom = vl::g_nextAtom++;
  vl::g_classes.push_back({wc->lpszClassName, wc->lpfnWndProc, atom});
  return atom;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  LogCall("UnregisterClassA");
  if (ShouldFail("UnregisterClassA")) return FALSE;
  vl::ClassRecord* c = vl::FindClass(className);
  if (c == nullptr) return FALSE;
  // The pointer difference gives the index to erase. Existing windows are unaffected, having
  // copied the class name and procedure.
  vl::g_classes.erase(vl::g_classes.begin() + (c - vl::g_classes.data()));
  return TRUE;
}

// The menu flag and extended style are ignored. The rectangle grows outwards: with a sizing border
// and caption, (0, 0, 800, 600) becomes (-8, -31, 808, 608).
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD) {
  LogCall("AdjustWindowRectEx");
  if (rect == nullptr) return FALSE;
  vl::internal::Frame f = vl::internal::FrameFor(style);
  rect->left -= f.left;
  rect->top -= f.top;
  rect->right += f.right;
  rect->bottom += f.bottom;
  return TRUE;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND, HMENU, HINSTANCE, void*) {
  LogCall("CreateWindowExA");
  if (ShouldFail("CreateWindowExA")) return nullptr;
  const vl::ClassRecord* cls = vl::FindClass(className);
  if (cls == nullptr) return nullptr;

  WindowRecord w;
  w.className = cls->name;
  w.title = windowName != nullptr ? windowName : "";
  w.proc = cls->proc;
  w.style = style;
  w.exStyle = exStyle;
  w.x = x;
  w.y = y;
  w.outerWidth = width;
  w.outerHeight = height;
  // A popup becomes full-screen only if the display mode was changed beforehand; it then takes the
  // mode's size at 0,0 and ignores the requested client size.
  w.fullscreen = (style & WS_POPUP) != 0 && vl::internal::DisplayChanged();
  if (w.fullscreen) {
    vl::internal::ModeChoice mode = vl::internal::ChangedMode();
    w.x = w.y = 0;
    w.clientWidth = mode.width;
    w.clientHeight = mode.height;
  } else {
    vl::internal::Frame f = vl::internal::FrameFor(style);
    // A window smaller than its frame gets a client size of 0, not a negative one: width 10 with
    // two borders of 8 would give -6.
    w.clientWidth = std::max(0, width - f.left - f.right);
    w.clientHeight = std::max(0, height - f.top - f.bottom);
  }

  w.backend = &vl::internal::ActiveBackend();
  // On failure no handle has been made and no message sent, so there is nothing to undo.
  if (!w.backend->OpenWindow(w)) return nullptr;

  HWND wnd = reinterpret_cast<HWND>(vl::internal::NewHandleValue());
  // Must precede WM_CREATE: the procedure may already call GetDC or other services with the new
  // handle, and SendToWindow itself needs the record.
  vl::g_windows.emplace(vl::Key(wnd), std::move(w));

  // A result of -1 from WM_CREATE refuses the window, as on Windows.
  if (vl::internal::SendToWindow(wnd, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(wnd);
    return nullptr;
  }
  WindowRecord* made = FindWindow(wnd);
  if (made == nullptr) return nullptr;  // the procedure destroyed it
  vl::internal::SendToWindow(wnd, WM_SIZE, SIZE_RESTORED,
                             MAKELPARAM(made->clientWidth, made->clientHeight));
  // The WM_SIZE handler may have destroyed the window too, so the handle is checked once more.
  return FindWindow(wnd) != nullptr ? wnd : nullptr;
}

BOOL DestroyWindow(HWND wnd) {
  LogCall("DestroyWindow");
  if (ShouldFail("DestroyWindow")) return FALSE;
  if (FindWindow(wnd) == nullptr) return FALSE;
  // Sent while the record and its DC still exist, so the procedure can release its GL context and
  // DC itself.
  vl::internal::SendToWindow(wnd, WM_DESTROY, 0, 0);
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr) return TRUE;  // the procedure destroyed it already
  // The GL context lets go before the DC and native window it draws on disappear.
  vl::internal::DetachContextsFrom(wnd);
  vl::ReleaseWindowDc(*w);
  w->backend->CloseWindow(*w);
  vl::g_windows.erase(vl::Key(wnd));
  // Also removes messages the procedure queued for this window while handling WM_DESTROY.
  vl::internal::DropMessagesFor(wnd);
  if (vl::g_focus == wnd) vl::g_focus = nullptr;
  vl::internal::ActiveBackend().FollowFocus();
  return TRUE;
}

BOOL ShowWindow(HWND wnd, int cmdShow) {
  LogCall("ShowWindow");
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr) return FALSE;
  // The result is the earlier visibility, not success, so showing a hidden window returns FALSE.
  // It is saved before WM_SIZE goes out because the procedure may destroy the record.
  BOOL wasVisible = w->visible ? TRUE : FALSE;
  w->visible = cmdShow != SW_HIDE;
  w->backend->ShowWindow(*w, w->visible);
  if (w->visible) {
    vl::internal::SendToWindow(wnd, WM_SIZE, SIZE_RESTORED,
                               MAKELPARAM(w->clientWidth, w->clientHeight));
  }
  return wasVisible;
}

BOOL SetForegroundWindow(HWND wnd) {
  LogCall("SetForegroundWindow");
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr) return FALSE;
  w->backend->RaiseWindow(*w);
  return TRUE;
}

// Null clears the focus, though FocusWindow then still sends keys to the oldest window. An unknown
// handle leaves the focus as it was. A null result can mean either that or that no window had the
// focus.
HWND SetFocus(HWND wnd) {
  LogCall("SetFocus");
  HWND previous = FindWindow(vl::g_focus) != nullptr ? vl::g_focus : nullptr;
  if (wnd == nullptr) {
    vl::g_focus = nullptr;
    return previous;
  }
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr) return nullptr;
  vl::g_focus = wnd;
  w->backend->FocusWindow(*w);
  vl::internal::ActiveBackend().FollowFocus();
  return previous;
}

// Unlike FocusWindow, this does not fall back to the first window.
HWND GetFocus(void) {
  LogCall("GetFocus");
  return FindWindow(vl::g_focus) != nullptr ? vl::g_focus : nullptr;
}

BOOL SetWindowTextA(HWND wnd, LPCSTR text) {
  LogCall("SetWindowTextA");
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr) return FALSE;
  w->title = text != nullptr ? text : "";
  w->backend->SetTitle(*w);
  return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  LogCall("GetModuleHandleA");
  // Only the program itself is a module here.
  if (moduleName != nullptr) return nullptr;
  return reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));
}

// Loads nothing; the fixed non-null value only satisfies callers that test for failure.
// LoadCursorA works the same way.
HICON LoadIconA(HINSTANCE, LPCSTR) {
  LogCall("LoadIconA");
  return reinterpret_cast<HICON>(static_cast<uintptr_t>(0x10010));
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR) {
  LogCall("LoadCursorA");
  return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x10020));
}

// Repeated calls return the same handle and are not counted, so a single ReleaseDC ends it for
// every holder. The next GetDC then makes a new value.
HDC GetDC(HWND wnd) {
  LogCall("GetDC");
  if (ShouldFail("GetDC")) return nullptr;
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr) return nullptr;
  // One DC per window, as for a class with its own DC.
  if (w->dc == nullptr) {
    w->dc = reinterpret_cast<HDC>(vl::internal::NewHandleValue());
    vl::g_dcs[vl::Key(w->dc)] = wnd;
  }
  return w->dc;
}

int ReleaseDC(HWND wnd, HDC dc) {
  LogCall("ReleaseDC");
  if (ShouldFail("ReleaseDC")) return 0;
  WindowRecord* w = FindWindow(wnd);
  // The DC must be the one this window holds now; releasing it twice or through another window
  // returns 0.
  if (w == nullptr || dc == nullptr || w->dc != dc) return 0;
  vl::ReleaseWindowDc(*w);
  return 1;
}
