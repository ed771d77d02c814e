// Every Windows call the platform implements, listed once: the list gives
// the seam's forwarding (call_seam.cpp), the services' own declarations
// below, and the call ids that the call log and forced failures take.
#ifndef VELLAMOR_PLATFORM_CALLS_H
#define VELLAMOR_PLATFORM_CALLS_H

#include <string>

#include "win32_api.h"

// CALL(returns, name, parameters, arguments): logged, never failed on request.
// FAILS(returns, name, parameters, arguments, when, failed): logged; a forced
//   failure returns `failed`, and is only counted while `when` holds.
// QUERY(returns, name, parameters, arguments): a query of a file already
//   open, neither logged nor failed.
// EXTENSION(returns, name, parameters, arguments, when, failed): reached
//   through wglGetProcAddress rather than by name; logged with its
//   arguments (what the game decides), failed as FAILS.
#define VL_PLATFORM_CALLS(CALL, FAILS, QUERY, EXTENSION)                                                    \
  /* clocks.cpp */                                                                               \
  CALL(DWORD, timeGetTime, (void), ())                                                           \
  CALL(DWORD, GetTickCount, (void), ())                                                          \
  CALL(BOOL, QueryPerformanceCounter, (LARGE_INTEGER* count), (count))                           \
  CALL(BOOL, QueryPerformanceFrequency, (LARGE_INTEGER* frequency), (frequency))                 \
  /* display_modes.cpp */                                                                        \
  FAILS(LONG, ChangeDisplaySettingsA, (DEVMODEA* mode, DWORD flags), (mode, flags), true,        \
        DISP_CHANGE_FAILED)                                                                      \
  /* file_open.cpp */                                                                            \
  CALL(FILE*, _fsopen, (const char* name, const char* mode, int shareFlag),                      \
       (name, mode, shareFlag))                                                                  \
  QUERY(int, _fileno, (FILE* file), (file))                                                      \
  QUERY(intptr_t, _get_osfhandle, (int fd), (fd))                                                \
  QUERY(DWORD, GetFileType, (HANDLE file), (file))                                               \
  /* font_freetype.cpp */                                                                        \
  FAILS(HFONT, CreateFontA,                                                                      \
        (int height, int width, int escapement, int orientation, int weight, DWORD italic,       \
         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,                    \
         DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName),             \
        (height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,  \
         outPrecision, clipPrecision, quality, pitchAndFamily, faceName),                        \
        true, nullptr)                                                                           \
  /* a null DC fails before any forced failure is counted */                                     \
  FAILS(HGDIOBJ, SelectObject, (HDC dc, HGDIOBJ object), (dc, object), dc != nullptr, nullptr)   \
  FAILS(BOOL, DeleteObject, (HGDIOBJ object), (object), true, FALSE)                             \
  FAILS(BOOL, wglUseFontBitmapsA, (HDC dc, DWORD first, DWORD count, DWORD listBase),            \
        (dc, first, count, listBase), dc != nullptr,                                             \
        (vl::internal::FailFontBitmaps(count, listBase)))                                        \
  /* gl_context.cpp */                                                                           \
  FAILS(int, ChoosePixelFormat, (HDC dc, const PIXELFORMATDESCRIPTOR* pfd), (dc, pfd), true, 0)  \
  FAILS(BOOL, SetPixelFormat, (HDC dc, int format, const PIXELFORMATDESCRIPTOR* pfd),            \
        (dc, format, pfd), true, FALSE)                                                          \
  FAILS(HGLRC, wglCreateContext, (HDC dc), (dc), true, nullptr)                                  \
  FAILS(BOOL, wglMakeCurrent, (HDC dc, HGLRC rc), (dc, rc), true, FALSE)                         \
  FAILS(BOOL, wglDeleteContext, (HGLRC rc), (rc), true, FALSE)                                   \
  CALL(BOOL, SwapBuffers, (HDC dc), (dc))                                                        \
  FAILS(PROC, wglGetProcAddress, (LPCSTR name), (name), true, nullptr)                           \
  EXTENSION(BOOL, wglSwapIntervalEXT, (int interval), (interval), true, FALSE)                   \
  /* input.cpp */                                                                                \
  CALL(int, ShowCursor, (BOOL show), (show))                                                     \
  FAILS(BOOL, GetCursorPos, (POINT* point), (point), true, FALSE)                                \
  FAILS(BOOL, SetCursorPos, (int x, int y), (x, y), true, FALSE)                                 \
  CALL(SHORT, GetKeyState, (int virtKey), (virtKey))                                             \
  /* memory.cpp */                                                                               \
  FAILS(LPVOID, VirtualAlloc, (LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect), \
        (address, size, allocationType, protect), true, nullptr)                                 \
  CALL(BOOL, VirtualFree, (LPVOID address, SIZE_T size, DWORD freeType), (address, size, freeType)) \
  /* message_box.cpp */                                                                          \
  CALL(int, MessageBoxA, (HWND owner, LPCSTR text, LPCSTR caption, UINT type),                   \
       (owner, text, caption, type))                                                             \
  /* message_queue.cpp */                                                                        \
  CALL(BOOL, PeekMessageA, (MSG* msg, HWND wnd, UINT filterMin, UINT filterMax, UINT removeMsg), \
       (msg, wnd, filterMin, filterMax, removeMsg))                                              \
  CALL(BOOL, TranslateMessage, (const MSG* msg), (msg))                                          \
  CALL(LRESULT, DispatchMessageA, (const MSG* msg), (msg))                                       \
  CALL(void, PostQuitMessage, (int exitCode), (exitCode))                                        \
  CALL(LRESULT, DefWindowProcA, (HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam),              \
       (wnd, msg, wParam, lParam))                                                               \
  /* sound.cpp: a failed call is still the last one made */                                      \
  FAILS(BOOL, sndPlaySoundA, (LPCSTR sound, UINT flags), (sound, flags), true,                   \
        (vl::internal::NoteSoundCall(sound, flags), FALSE))                                      \
  /* windows.cpp */                                                                              \
  FAILS(ATOM, RegisterClassA, (const WNDCLASSA* wc), (wc), true, 0)                              \
  FAILS(BOOL, UnregisterClassA, (LPCSTR className, HINSTANCE instance), (className, instance),   \
        true, FALSE)                                                                             \
  CALL(BOOL, AdjustWindowRectEx, (RECT* rect, DWORD style, BOOL menu, DWORD exStyle),            \
       (rect, style, menu, exStyle))                                                             \
  FAILS(HWND, CreateWindowExA,                                                                   \
        (DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,          \
         int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param),       \
        (exStyle, className, windowName, style, x, y, width, height, parent, menu, instance,     \
         param),                                                                                 \
        true, nullptr)                                                                           \
  FAILS(BOOL, DestroyWindow, (HWND wnd), (wnd), true, FALSE)                                     \
  CALL(BOOL, ShowWindow, (HWND wnd, int cmdShow), (wnd, cmdShow))                                \
  CALL(BOOL, SetForegroundWindow, (HWND wnd), (wnd))                                             \
  CALL(HWND, SetFocus, (HWND wnd), (wnd))                                                        \
  CALL(HWND, GetFocus, (void), ())                                                               \
  CALL(BOOL, SetWindowTextA, (HWND wnd, LPCSTR text), (wnd, text))                               \
  CALL(HMODULE, GetModuleHandleA, (LPCSTR moduleName), (moduleName))                             \
  CALL(HICON, LoadIconA, (HINSTANCE instance, LPCSTR name), (instance, name))                    \
  CALL(HCURSOR, LoadCursorA, (HINSTANCE instance, LPCSTR name), (instance, name))                \
  FAILS(HDC, GetDC, (HWND wnd), (wnd), true, nullptr)                                            \
  FAILS(int, ReleaseDC, (HWND wnd, HDC dc), (wnd, dc), true, 0)

namespace vl {

// One id per logged call; the log and forced failures take these, so a
// misspelled call is a compile error rather than a failure never injected.
enum class CallId : int {
#define VL_CALL_ID(returns, name, parameters, arguments) name,
#define VL_FAILING_CALL_ID(returns, name, parameters, arguments, when, failed) name,
#define VL_NO_ID(returns, name, parameters, arguments)
  VL_PLATFORM_CALLS(VL_CALL_ID, VL_FAILING_CALL_ID, VL_NO_ID, VL_FAILING_CALL_ID)
#undef VL_CALL_ID
#undef VL_FAILING_CALL_ID
#undef VL_NO_ID
};

const char* CallName(CallId id);  // the Windows name, as the log shows it
bool CallCanFail(CallId id);      // listed with FAILS or EXTENSION

// The platform's own implementations, one service file each.
namespace platform {
#define VL_DECLARE(returns, name, parameters, arguments) returns name parameters;
#define VL_DECLARE_FAILING(returns, name, parameters, arguments, when, failed) \
  returns name parameters;
VL_PLATFORM_CALLS(VL_DECLARE, VL_DECLARE_FAILING, VL_DECLARE, VL_DECLARE_FAILING)
#undef VL_DECLARE
#undef VL_DECLARE_FAILING
}  // namespace platform

namespace internal {

// What a test build watches at the seam; nothing is watched in what ships.
struct SeamWatch {
  // Each logged call, before it runs; `arguments` are empty but for an
  // EXTENSION ("0" for wglSwapIntervalEXT(0)).
  void (*entered)(CallId id, const std::string& arguments);
  bool (*fails)(CallId id);    // true to fail it (consumes one forced failure)
  // Every box before it shows; true with `answer` set to skip showing it.
  bool (*answerBox)(HWND owner, const char* text, const char* caption, UINT type, int* answer);
};
void WatchSeam(const SeamWatch* watch);  // null stops watching
const SeamWatch* SeamWatcher();

// The seam's entry for an EXTENSION call named `name`, null for any other
// name: what wglGetProcAddress hands the game, so those calls enter the
// seam too.
PROC ExtensionEntry(const char* name);

}  // namespace internal
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_CALLS_H
