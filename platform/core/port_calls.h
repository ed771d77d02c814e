// The port's own implementations of the Windows calls, one service file
// each; the calls the game makes reach them through call_seam.cpp.
#ifndef VELLAMOR_PLATFORM_LINUX_PORT_CALLS_H
#define VELLAMOR_PLATFORM_LINUX_PORT_CALLS_H

#include "win32_api.h"

namespace vl {
namespace port {

// clocks.cpp
DWORD timeGetTime(void);
// Milliseconds in 32 bits wrap to zero after about 49.7 days, so measure a span by unsigned
// subtraction: from 0xFFFFFFFB to 5 is still 10.
DWORD GetTickCount(void);
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
// Counts become seconds only through this: the difference of two counts divided by the frequency.
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// display_modes.cpp
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

// file_open.cpp
FILE* _fsopen(const char* name, const char* mode, int shareFlag);
int _fileno(FILE* file);
intptr_t _get_osfhandle(int fd);
// Last step of the chain sndPlaySoundA uses to refuse anything but a disk file: FILE* to _fileno,
// to _get_osfhandle, to here.
DWORD GetFileType(HANDLE file);

// font_freetype.cpp
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
// Character first + i goes into display list listBase + i: with first 32 and listBase 1000,
// character 65 is list 1033.
BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase);

// gl_context.cpp
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd);
// A window's format is set once, so it must be chosen before this call, and this call comes before
// wglCreateContext.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* pfd);
HGLRC wglCreateContext(HDC dc);
BOOL wglMakeCurrent(HDC dc, HGLRC rc);
BOOL wglDeleteContext(HGLRC rc);
BOOL SwapBuffers(HDC dc);
PROC wglGetProcAddress(LPCSTR name);
// Programs reach this extension through the pointer from wglGetProcAddress; an interval of 0 swaps
// without waiting for the display's refresh.
BOOL wglSwapIntervalEXT(int interval);

// input.cpp
int ShowCursor(BOOL show);
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// Follows the key messages already taken from the queue, not the keyboard at this instant; a
// negative result means the key is down.
SHORT GetKeyState(int virtKey);

// memory.cpp
LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect);
BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType);

// message_box.cpp
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// message_queue.cpp
BOOL PeekMessageA(MSG* msg, HWND wnd, UINT filterMin, UINT filterMax, UINT removeMsg);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProcA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// sound.cpp
BOOL sndPlaySoundA(LPCSTR sound, UINT flags);

// windows.cpp
ATOM RegisterClassA(const WNDCLASSA* wc);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
// Turns the client area wanted in rect into the outer rectangle, whose width and height are what
// CreateWindowExA takes.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND wnd);
BOOL ShowWindow(HWND wnd, int cmdShow);
BOOL SetForegroundWindow(HWND wnd);
HWND SetFocus(HWND wnd);
HWND GetFocus(void);
BOOL SetWindowTextA(HWND wnd, LPCSTR text);
HMODULE GetModuleHandleA(LPCSTR moduleName);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HDC GetDC(HWND wnd);
int ReleaseDC(HWND wnd, HDC dc);

}  // namespace port
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_LINUX_PORT_CALLS_H
