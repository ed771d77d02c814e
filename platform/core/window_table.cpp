// The table of live windows and their device contexts, where every service
// looks a window up; the focus; and the window procedure's call.
#include <map>

#include "backend.h"

namespace vl {
namespace internal {
namespace {

// Ordered by handle value, so "the first window" is the oldest one.
std::map<uintptr_t, WindowRecord> g_windows;
std::map<uintptr_t, HWND> g_dcs;  // DC handle -> its window
HWND g_focus = nullptr;

uintptr_t Key(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }

}  // namespace

void AddWindow(HWND wnd, WindowRecord&& w) { g_windows.emplace(Key(wnd), std::move(w)); }

void ForgetWindow(HWND wnd) {
  g_windows.erase(Key(wnd));
  if (g_focus == wnd) g_focus = nullptr;
}

void ForgetAllWindows() {
  for (auto& [key, w] : g_windows) w.backend->CloseWindow(w);
  g_windows.clear();
  g_dcs.clear();
  g_focus = nullptr;
}

WindowRecord* FindWindow(HWND wnd) {
  if (wnd == nullptr) return nullptr;
  auto it = g_windows.find(Key(wnd));
  return it == g_windows.end() ? nullptr : &it->second;
}

HWND WindowOfNative(const void* window) {
  for (auto& [key, w] : g_windows) {
    if (w.native == window) return reinterpret_cast<HWND>(key);
  }
  return nullptr;
}

HWND FirstWindow() {
  return g_windows.empty() ? nullptr : reinterpret_cast<HWND>(g_windows.begin()->first);
}

HWND FocusedWindow() { return FindWindow(g_focus) != nullptr ? g_focus : nullptr; }
void SetFocusedWindow(HWND wnd) { g_focus = wnd; }
HWND FocusWindow() { return FindWindow(g_focus) != nullptr ? g_focus : FirstWindow(); }

void AddDc(HDC dc, HWND wnd) { g_dcs[Key(dc)] = wnd; }

void ReleaseWindowDc(WindowRecord& w) {
  if (w.dc != nullptr) {
    g_dcs.erase(Key(w.dc));
    w.dc = nullptr;
  }
}

HWND WindowOfDc(HDC dc) {
  if (dc == nullptr) return nullptr;
  auto it = g_dcs.find(Key(dc));
  return it == g_dcs.end() ? nullptr : it->second;
}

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

int WindowCount() { return static_cast<int>(g_windows.size()); }
int DcCount() { return static_cast<int>(g_dcs.size()); }

std::string TitleOf(HWND wnd) {
  const WindowRecord* w = FindWindow(wnd);
  if (w == nullptr) return "";
  return w->backend->Title(*w);
}

}  // namespace internal
}  // namespace vl
