// Pixel formats and GL rendering contexts. With a display the context is an
// SDL GL context on the window; without one it is a real offscreen Mesa
// context (EGL, no surface), so textures and display lists still work.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <map>

#include "layer_internal.h"
#include "test_controls.h"

namespace vl {
namespace {

// The one format the port offers: RGBA, double-buffered, GL, on a window.
constexpr int kOnlyFormat = 1;

struct GlRecord {
  HWND wnd;
  SDL_GLContext sdl;
  EGLContext egl;
};

std::map<uintptr_t, GlRecord> g_contexts;
HGLRC g_current = nullptr;
HWND g_currentWindow = nullptr;  // the window it draws on

EGLDisplay g_eglDisplay = EGL_NO_DISPLAY;
EGLConfig g_eglConfig = nullptr;
bool g_eglTried = false;

uintptr_t Key(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }

GlRecord* FindContext(HGLRC rc) {
  if (rc == nullptr) return nullptr;
  auto it = g_contexts.find(Key(rc));
  return it == g_contexts.end() ? nullptr : &it->second;
}

// Started once and kept for the process: a surfaceless display needs no
// window system at all.
bool EglReady() {
  if (g_eglTried) return g_eglDisplay != EGL_NO_DISPLAY;
  g_eglTried = true;
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) return false;
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return false;
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) return false;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    eglTerminate(display);
    return false;
  }
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                  EGL_DEPTH_SIZE, 16, EGL_NONE};
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttribs, &g_eglConfig, 1, &count) || count < 1) {
    g_eglConfig = nullptr;  // a context without a config still renders offscreen
  }
  g_eglDisplay = display;
  return true;
}

EGLContext CreateEglContext() {
  if (!EglReady()) return EGL_NO_CONTEXT;
  eglBindAPI(EGL_OPENGL_API);
  const EGLint attribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                            EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  return eglCreateContext(g_eglDisplay, g_eglConfig, EGL_NO_CONTEXT, attribs);
}

void ReleaseCurrent() {
  GlRecord* current = FindContext(g_current);
  if (current != nullptr) {
    if (current->egl != EGL_NO_CONTEXT) {
      eglMakeCurrent(g_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    } else {
      SDL_GL_MakeCurrent(nullptr, nullptr);
    }
  }
  g_current = nullptr;
  g_currentWindow = nullptr;
}

bool MakeCurrent(HGLRC rc, HWND wnd, GlRecord& ctx, internal::WindowRecord& w) {
  // One thread has one current context across EGL and GLX: let go of the
  // old one first.
  ReleaseCurrent();
  bool ok;
  if (ctx.egl != EGL_NO_CONTEXT) {
    ok = eglMakeCurrent(g_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx.egl) == EGL_TRUE;
  } else {
    ok = w.sdl != nullptr && SDL_GL_MakeCurrent(w.sdl, ctx.sdl) == 0;
  }
  if (ok) {
    g_current = rc;
    g_currentWindow = wnd;
  }
  return ok;
}

void DeleteRecord(GlRecord& ctx) {
  if (ctx.egl != EGL_NO_CONTEXT) {
    eglDestroyContext(g_eglDisplay, ctx.egl);
  } else if (ctx.sdl != nullptr) {
    SDL_GL_DeleteContext(ctx.sdl);
  }
}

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

}  // namespace internal

int LiveGlContextCount() { return static_cast<int>(g_contexts.size()); }

}  // namespace vl

using vl::internal::FindWindow;
using vl::internal::LogCall;
using vl::internal::ShouldFail;
using vl::internal::WindowOfDc;
using vl::internal::WindowRecord;

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd) {
  LogCall("ChoosePixelFormat");
  if (ShouldFail("ChoosePixelFormat")) return 0;
  if (WindowOfDc(dc) == nullptr || pfd == nullptr) return 0;
  const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  if (pfd->iPixelType != PFD_TYPE_RGBA || (pfd->dwFlags & needed) != needed) return 0;
  return vl::kOnlyFormat;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
  LogCall("SetPixelFormat");
  if (ShouldFail("SetPixelFormat")) return FALSE;
  WindowRecord* w = FindWindow(WindowOfDc(dc));
  if (w == nullptr || format != vl::kOnlyFormat) return FALSE;
  // A window's format is set once; setting the same one again is harmless.
  if (w->pixelFormat != 0 && w->pixelFormat != format) return FALSE;
  w->pixelFormat = format;
  return TRUE;
}

HGLRC wglCreateContext(HDC dc) {
  LogCall("wglCreateContext");
  if (ShouldFail("wglCreateContext")) return nullptr;
  HWND wnd = WindowOfDc(dc);
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr || w->pixelFormat == 0) return nullptr;

  vl::GlRecord ctx{wnd, nullptr, EGL_NO_CONTEXT};
  if (w->sdl == nullptr) {
    // Without a display there is no fallback: GLU's mipmap builder crashes
    // when no context is current, so no context at all is the safe answer.
    ctx.egl = vl::CreateEglContext();
    if (ctx.egl == EGL_NO_CONTEXT) return nullptr;
  } else {
    // SDL makes a new context current; Windows does not, so put back the
    // one that was current before.
    HGLRC previous = vl::g_current;
    HWND previousWindow = vl::g_currentWindow;
    vl::ReleaseCurrent();
    ctx.sdl = SDL_GL_CreateContext(w->sdl);
    SDL_GL_MakeCurrent(nullptr, nullptr);
    vl::GlRecord* old = vl::FindContext(previous);
    WindowRecord* oldWindow = FindWindow(previousWindow);
    if (old != nullptr && oldWindow != nullptr) vl::MakeCurrent(previous, previousWindow, *old, *oldWindow);
    if (ctx.sdl == nullptr) return nullptr;
  }
  HGLRC rc = reinterpret_cast<HGLRC>(vl::internal::NewHandleValue());
  vl::g_contexts.emplace(vl::Key(rc), ctx);
  return rc;
}

BOOL wglMakeCurrent(HDC dc, HGLRC rc) {
  LogCall("wglMakeCurrent");
  if (ShouldFail("wglMakeCurrent")) return FALSE;
  if (rc == nullptr) {
    vl::ReleaseCurrent();
    return TRUE;
  }
  vl::GlRecord* ctx = vl::FindContext(rc);
  HWND wnd = WindowOfDc(dc);
  WindowRecord* w = FindWindow(wnd);
  if (ctx == nullptr || w == nullptr || w->pixelFormat == 0) return FALSE;
  // A context drawn by SDL needs a real window, an offscreen one needs none.
  if ((ctx->sdl != nullptr) != (w->sdl != nullptr)) return FALSE;
  return vl::MakeCurrent(rc, wnd, *ctx, *w) ? TRUE : FALSE;
}

BOOL wglDeleteContext(HGLRC rc) {
  LogCall("wglDeleteContext");
  if (ShouldFail("wglDeleteContext")) return FALSE;
  vl::GlRecord* ctx = vl::FindContext(rc);
  if (ctx == nullptr) return FALSE;
  if (vl::g_current == rc) vl::ReleaseCurrent();
  vl::DeleteRecord(*ctx);
  vl::g_contexts.erase(vl::Key(rc));
  return TRUE;
}

BOOL SwapBuffers(HDC dc) {
  LogCall("SwapBuffers");
  HWND wnd = WindowOfDc(dc);
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr || w->pixelFormat == 0) return FALSE;
  bool drawsHere = vl::g_current != nullptr && vl::g_currentWindow == wnd;
  if (w->sdl != nullptr) {
    // SDL swaps only the window its current context draws on.
    if (!drawsHere) return FALSE;
    SDL_GL_SwapWindow(w->sdl);
  } else if (drawsHere) {
    glFlush();  // nothing to show offscreen, but the frame's work is done
  }
  return TRUE;
}
