// Pixel formats and GL rendering contexts, made current and swapped as
// Windows does; the window's backend makes the context itself (on a
// native window, or an offscreen one without a display).
#include <map>

#include "backend.h"
#include "platform_calls.h"

namespace vl {
namespace {

// The one format the platform offers: RGBA, double-buffered, GL, on a window.
constexpr int kOnlyFormat = 1;

struct GlRecord {
  HWND wnd;
  const internal::Backend* backend;  // the backend of the window it was made for
  void* native;
};

std::map<uintptr_t, GlRecord> g_contexts;
HGLRC g_current = nullptr;
HWND g_currentWindow = nullptr;  // the window it draws on

uintptr_t Key(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }

GlRecord* FindContext(HGLRC rc) {
  if (rc == nullptr) return nullptr;
  auto it = g_contexts.find(Key(rc));
  return it == g_contexts.end() ? nullptr : &it->second;
}

void ReleaseCurrent() {
  GlRecord* current = FindContext(g_current);
  if (current != nullptr) current->backend->ReleaseCurrent();
  g_current = nullptr;
  g_currentWindow = nullptr;
}

bool MakeCurrent(HGLRC rc, HWND wnd, GlRecord& ctx, internal::WindowRecord& w) {
  // One thread has one current context across EGL and GLX: let go of the
  // old one first.
  ReleaseCurrent();
  bool ok = ctx.backend->MakeCurrent(ctx.native, w);
  if (ok) {
    g_current = rc;
    g_currentWindow = wnd;
  }
  return ok;
}

void DeleteRecord(GlRecord& ctx) { ctx.backend->DeleteContext(ctx.native); }

}  // namespace

namespace internal {

void DetachContextsFrom(HWND wnd) {
  if (g_current != nullptr && g_currentWindow == wnd) ReleaseCurrent();
}

void ResetGl() {
  ReleaseCurrent();
  for (auto& [key, ctx] : g_contexts) DeleteRecord(ctx);
  g_contexts.clear();
}

int GlContextCount() { return static_cast<int>(g_contexts.size()); }

}  // namespace internal

}  // namespace vl

using vl::internal::FindWindow;
using vl::internal::WindowOfDc;
using vl::internal::WindowRecord;

namespace vl {
namespace platform {

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd) {
  if (WindowOfDc(dc) == nullptr || pfd == nullptr) return 0;
  const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  if (pfd->iPixelType != PFD_TYPE_RGBA || (pfd->dwFlags & needed) != needed) return 0;
  return vl::kOnlyFormat;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
  WindowRecord* w = FindWindow(WindowOfDc(dc));
  if (w == nullptr || format != vl::kOnlyFormat) return FALSE;
  // A window's format is set once; setting the same one again is harmless.
  if (w->pixelFormat != 0 && w->pixelFormat != format) return FALSE;
  w->pixelFormat = format;
  return TRUE;
}

HGLRC wglCreateContext(HDC dc) {
  HWND wnd = WindowOfDc(dc);
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr || w->pixelFormat == 0) return nullptr;

  // Making a context may make it current; Windows does not, so the one
  // that was current before is put back.
  HGLRC previous = vl::g_current;
  HWND previousWindow = vl::g_currentWindow;
  vl::ReleaseCurrent();
  vl::GlRecord ctx{wnd, w->backend, w->backend->CreateContext(*w)};
  vl::GlRecord* old = vl::FindContext(previous);
  WindowRecord* oldWindow = FindWindow(previousWindow);
  if (old != nullptr && oldWindow != nullptr) vl::MakeCurrent(previous, previousWindow, *old, *oldWindow);
  if (ctx.native == nullptr) return nullptr;
  HGLRC rc = reinterpret_cast<HGLRC>(vl::internal::NewHandleValue());
  vl::g_contexts.emplace(vl::Key(rc), ctx);
  return rc;
}

BOOL wglMakeCurrent(HDC dc, HGLRC rc) {
  if (rc == nullptr) {
    vl::ReleaseCurrent();
    return TRUE;
  }
  vl::GlRecord* ctx = vl::FindContext(rc);
  HWND wnd = WindowOfDc(dc);
  WindowRecord* w = FindWindow(wnd);
  if (ctx == nullptr || w == nullptr || w->pixelFormat == 0) return FALSE;
  // A context draws only on windows of the backend it was made for.
  if (ctx->backend != w->backend) return FALSE;
  return vl::MakeCurrent(rc, wnd, *ctx, *w) ? TRUE : FALSE;
}

BOOL wglDeleteContext(HGLRC rc) {
  vl::GlRecord* ctx = vl::FindContext(rc);
  if (ctx == nullptr) return FALSE;
  if (vl::g_current == rc) vl::ReleaseCurrent();
  vl::DeleteRecord(*ctx);
  vl::g_contexts.erase(vl::Key(rc));
  return TRUE;
}

PROC wglGetProcAddress(LPCSTR name) {
  if (vl::g_current == nullptr || name == nullptr) return nullptr;
  return vl::internal::ExtensionEntry(name);
}

BOOL wglSwapIntervalEXT(int interval) {
  vl::GlRecord* ctx = vl::FindContext(vl::g_current);
  // Windows refuses a negative interval (adaptive sync is another extension).
  if (ctx == nullptr || interval < 0) return FALSE;
  return ctx->backend->SetSwapInterval(interval) ? TRUE : FALSE;
}

BOOL SwapBuffers(HDC dc) {
  HWND wnd = WindowOfDc(dc);
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr || w->pixelFormat == 0) return FALSE;
  bool drawsHere = vl::g_current != nullptr && vl::g_currentWindow == wnd;
  return w->backend->SwapBuffers(*w, drawsHere) ? TRUE : FALSE;
}

}  // namespace platform
}  // namespace vl
