// Temporary stand-ins for the port so the tree links; replaced service by service.
#include <cstdio>

#include "test_controls.h"
#include "win32_api.h"

// Answers each platform call with a fixed value and remembers nothing between calls. Windows,
// device contexts and GL contexts come back null, while most calls that would act on them still
// report success. The functions in vl follow the same pattern: setters ignore their arguments and
// getters describe a headless layer with no windows. MessageBoxA is the one call with an effect
// outside the program, as it prints to stderr.
ATOM RegisterClassA(const WNDCLASSA*) { return 1; }
BOOL UnregisterClassA(LPCSTR, HINSTANCE) { return TRUE; }
HWND CreateWindowExA(DWORD, LPCSTR, LPCSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, void*) { return nullptr; }
BOOL DestroyWindow(HWND) { return TRUE; }
BOOL ShowWindow(HWND, int) { return TRUE; }
BOOL SetForegroundWindow(HWND) { return TRUE; }
HWND SetFocus(HWND) { return nullptr; }
HWND GetFocus(void) { return nullptr; }
BOOL AdjustWindowRectEx(RECT*, DWORD, BOOL, DWORD) { return TRUE; }
BOOL SetWindowTextA(HWND, LPCSTR) { return TRUE; }
HMODULE GetModuleHandleA(LPCSTR) { return nullptr; }
HICON LoadIconA(HINSTANCE, LPCSTR) { return nullptr; }
HCURSOR LoadCursorA(HINSTANCE, LPCSTR) { return nullptr; }
LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }
// The MSG is left unwritten, so a caller may read it only after a TRUE result. A loop that drains
// the queue ends at once, and PostQuitMessage never makes a WM_QUIT appear here.
BOOL PeekMessageA(MSG*, HWND, UINT, UINT, UINT) { return FALSE; }
BOOL TranslateMessage(const MSG*) { return TRUE; }
LRESULT DispatchMessageA(const MSG*) { return 0; }
void PostQuitMessage(int) {}
HDC GetDC(HWND) { return nullptr; }
int ReleaseDC(HWND, HDC) { return 1; }
LONG ChangeDisplaySettingsA(DEVMODEA*, DWORD) { return DISP_CHANGE_BADMODE; }
// Zero means no format was found, so a caller that checks stops here, before SetPixelFormat and
// wglCreateContext refuse as well.
int ChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR*) { return 0; }
BOOL SetPixelFormat(HDC, int, const PIXELFORMATDESCRIPTOR*) { return FALSE; }
BOOL SwapBuffers(HDC) { return TRUE; }
HGLRC wglCreateContext(HDC) { return nullptr; }
BOOL wglMakeCurrent(HDC, HGLRC) { return TRUE; }
BOOL wglDeleteContext(HGLRC) { return TRUE; }
int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  // The mask keeps only the button bits, so added icon flags don't change the answer: MB_YESNO
  // with an icon still gives IDNO.
  return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
}
int ShowCursor(BOOL) { return 0; }
BOOL GetCursorPos(POINT*) { return FALSE; }
BOOL SetCursorPos(int, int) { return TRUE; }
SHORT GetKeyState(int) { return 0; }
// Both clocks stand at 0, so the time between two readings is 0 and a loop waiting for it to grow
// would not end.
DWORD timeGetTime(void) { return 0; }
DWORD GetTickCount(void) { return 0; }

namespace vl {
// Both logs are handed out by reference, so they need static storage; nothing appends to them.
static std::vector<MessageBoxRecord> s_boxes;
static std::vector<std::string> s_calls;
void ResetLayer() {}
void SetHeadless(bool) {}
bool IsHeadless() { return true; }
void ScriptMessageBoxAnswers(const std::vector<int>&) {}
const std::vector<MessageBoxRecord>& MessageBoxLog() { return s_boxes; }
void ClearMessageBoxLog() {}
void SetMessageBoxesToStderr(bool) {}
void FailCall(const std::string&, int) {}
void ClearFailures() {}
void PostMessage(HWND, UINT, WPARAM, LPARAM) {}
void SetKeyDown(int, bool) {}
void SetCursor(int, int) {}
void SetFakeClock(uint32_t) {}
void AdvanceFakeClock(uint32_t) {}
void UseRealClock() {}
void SetAvailableModes(const std::vector<DisplayMode>&) {}
DisplayState CurrentDisplay() { return DisplayState{false, {0, 0, 0}}; }
WindowInfo GetWindowInfo(HWND) { return WindowInfo{}; }
int LiveWindowCount() { return 0; }
int LiveDeviceContextCount() { return 0; }
int LiveGlContextCount() { return 0; }
bool IsClassRegistered(const std::string&) { return false; }
std::string WindowTitle(HWND) { return ""; }
int CursorCounter() { return 0; }
const std::vector<std::string>& CallLog() { return s_calls; }
void ClearCallLog() {}
}  // namespace vl
