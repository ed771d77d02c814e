// Window classes and the window calls: creation with its messages, the
// frame, visibility, focus, titles, device contexts and the small handle
// services (module, icon, cursor). Windows live in window_table.cpp.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "backend.h"
#include "platform_calls.h"
#include "win_names.h"

namespace vl {
namespace {

using internal::WindowRecord;

// Keeps the registered window classes and carries out the window calls on the records of the
// window table. CreateWindowExA takes the name and procedure from a class, has the active backend
// open the window, enters the record under a new handle and only then sends messages. Later calls
// find the record by that handle and go through the backend stored in it; an unknown handle fails.
// A window procedure may destroy its own window while handling a message, so creation and
// destruction look the record up afresh after sending.
struct ClassRecord {
  std::string name;
  WNDPROC proc;
  ATOM atom;
};

std::vector<ClassRecord> g_classes;
// Neither unregistering nor ResetWindows turns this back, so a class registered again gets a new
// atom.
ATOM g_nextAtom = 0xC000;

// A fixed frame for overlapped windows: AdjustWindowRectEx adds it and
// CreateWindowExA takes it off again, so the client size comes out exact.
constexpr int kSizingBorder = 8;
constexpr int kThinBorder = 3;
constexpr int kCaption = 23;

// Class names compare as Windows compares them, ignoring ASCII case.
bool SameName(const std::string& a, const char* b) { return names::SameIgnoringCase(a, b); }

// The result points into g_classes, so registering or unregistering a class can invalidate it.
ClassRecord* FindClass(const char* name) {
  if (name == nullptr) return nullptr;
  for (auto& c : g_classes) {
    if (SameName(c.name, name)) return &c;
  }
  return nullptr;
}

}  // namespace

namespace internal {

// WS_CAPTION is made of two style bits, hence the comparison with the whole mask. A sizing border
// with a caption gives 8 on three sides and 8 + 23 = 31 on top; a caption alone gives 3 and 26.
Frame FrameFor(DWORD style) {
  Frame f{0, 0, 0, 0};
  int border = 0;
  if (style & WS_THICKFRAME) {
    border = kSizingBorder;
  } else if ((style & WS_CAPTION) == WS_CAPTION) {
    border = kThinBorder;
  }
  f.left = f.right = f.bottom = f.top = border;
  if ((style & WS_CAPTION) == WS_CAPTION) f.top += kCaption;
  return f;
}

void ResetWindows() {
  ForgetAllWindows();
  g_classes.clear();
}

bool ClassRegistered(const std::string& name) { return FindClass(name.c_str()) != nullptr; }


}  // namespace internal
}  // namespace vl

using vl::internal::FindWindow;
using vl::internal::WindowRecord;

namespace vl {
namespace platform {

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpszClassName[0] == '\0') return 0;
  // A duplicate is refused even if it differs only in case.
  if (vl::FindClass(wc->lpszClassName) != nullptr) return 0;
  ATOM atom = vl::g_nextAtom++;
  vl::g_classes.push_back({wc->lpszClassName, wc->lpfnWndProc, atom});
  return atom;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  vl::ClassRecord* c = vl::FindClass(className);
  if (c == nullptr) return FALSE;
  // The vector is contiguous, so the pointer difference is the index to erase.
  vl::g_classes.erase(vl::g_classes.begin() + (c - vl::g_classes.data()));
  return TRUE;
}

// With a sizing border and caption, a 800 by 600 client rectangle grows to 816 by 639, from which
// CreateWindowExA gets 800 by 600 back.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD) {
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
  // Only a popup created while a display mode is chosen goes full screen; it then takes the mode's
  // size at 0, 0 whatever position and size were passed.
  w.fullscreen = (style & WS_POPUP) != 0 && vl::internal::DisplayChanged();
  if (w.fullscreen) {
    vl::internal::ModeChoice mode = vl::internal::ChangedMode();
    w.x = w.y = 0;
    w.clientWidth = mode.width;
    w.clientHeight = mode.height;
  } else {
    vl::internal::Frame f = vl::internal::FrameFor(style);
    // A width of 10 with two 8-pixel borders would give -6, so it stops at 0.
    w.clientWidth = std::max(0, width - f.left - f.right);
    w.clientHeight = std::max(0, height - f.top - f.bottom);
  }

  w.backend = &vl::internal::ActiveBackend();
  if (!w.backend->OpenWindow(w)) return nullptr;

  HWND wnd = reinterpret_cast<HWND>(vl::internal::NewHandleValue());
  // The record must be in the table before WM_CREATE, whose handler may already call GetDC with
  // this handle.
  vl::internal::AddWindow(wnd, std::move(w));

  // Answering -1 refuses the window, which still goes through the full teardown.
  if (vl::internal::SendToWindow(wnd, WM_CREATE, 0, 0) == -1) {
    vl::platform::DestroyWindow(wnd);
    return nullptr;
  }
  WindowRecord* made = FindWindow(wnd);
  if (made == nullptr) return nullptr;  // the procedure destroyed it
  vl::internal::SendToWindow(wnd, WM_SIZE, SIZE_RESTORED,
                             MAKELPARAM(made->clientWidth, made->clientHeight));
  return FindWindow(wnd) != nullptr ? wnd : nullptr;
}

BOOL DestroyWindow(HWND wnd) {
  if (FindWindow(wnd) == nullptr) return FALSE;
  // Sent first, while the handle, device context and backend window still exist for the
  // procedure's own cleanup.
  vl::internal::SendToWindow(wnd, WM_DESTROY, 0, 0);
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr) return TRUE;  // the procedure destroyed it already
  // A GL context current on this window is released before the backend closes it.
  vl::internal::DetachContextsFrom(wnd);
  vl::internal::ReleaseWindowDc(*w);
  w->backend->CloseWindow(*w);
  vl::internal::ForgetWindow(wnd);
  vl::internal::DropMessagesFor(wnd);
  vl::internal::ActiveBackend().FollowFocus();
  return TRUE;
}

BOOL ShowWindow(HWND wnd, int cmdShow) {
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr) return FALSE;
  // The result is the earlier visibility, so FALSE is normal on a first show.
  BOOL wasVisible = w->visible ? TRUE : FALSE;
  w->visible = cmdShow != SW_HIDE;
  w->backend->ShowWindow(*w, w->visible);
  if (w->visible) {
    // The procedure may destroy the window here, so w is not used afterwards.
    vl::internal::SendToWindow(wnd, WM_SIZE, SIZE_RESTORED,
                               MAKELPARAM(w->clientWidth, w->clientHeight));
  }
  return wasVisible;
}

BOOL SetForegroundWindow(HWND wnd) {
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr) return FALSE;
  w->backend->RaiseWindow(*w);
  return TRUE;
}

HWND SetFocus(HWND wnd) {
  HWND previous = vl::internal::FocusedWindow();
  if (wnd == nullptr) {
    vl::internal::SetFocusedWindow(nullptr);
    return previous;
  }
  WindowRecord* w = FindWindow(wnd);
  // An unknown handle leaves the focus where it was.
  if (w == nullptr) return nullptr;
  vl::internal::SetFocusedWindow(wnd);
  w->backend->FocusWindow(*w);
  vl::internal::ActiveBackend().FollowFocus();
  return previous;
}

HWND GetFocus(void) {
  return vl::internal::FocusedWindow();
}

BOOL SetWindowTextA(HWND wnd, LPCSTR text) {
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr) return FALSE;
  // The backend gets only the record, so the title must be stored first.
  w->title = text != nullptr ? text : "";
  w->backend->SetTitle(*w);
  return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  // Only the program itself is a module here.
  if (moduleName != nullptr) return nullptr;
  return reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));
}

HICON LoadIconA(HINSTANCE, LPCSTR) {
  return reinterpret_cast<HICON>(static_cast<uintptr_t>(0x10010));
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR) {
  return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x10020));
}

HDC GetDC(HWND wnd) {
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr) return nullptr;
  // One DC per window, as for a class with its own DC.
  if (w->dc == nullptr) {
    w->dc = reinterpret_cast<HDC>(vl::internal::NewHandleValue());
    // GL calls receive only the DC and must find the window from it.
    vl::internal::AddDc(w->dc, wnd);
  }
  return w->dc;
}

int ReleaseDC(HWND wnd, HDC dc) {
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr || dc == nullptr || w->dc != dc) return 0;
  vl::internal::ReleaseWindowDc(*w);
  return 1;
}

}  // namespace platform
}  // namespace vl
