// The one seam between the game and the port: every Windows call the game
// makes enters here, where the test controls act (the call log, forced
// failures, scripted box answers, the box log) before the service runs.
// Also the rest of the test controls, over the services' own settings.
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "backend.h"
#include "port_calls.h"
#include "test_controls.h"

namespace {

std::map<std::string, int> g_failures;  // name -> remaining count, -1 forever

// A headless run, such as a long replay, peeks and reads the cursor every pass, so
// the log keeps only the most recent calls; tests see far fewer than this.
constexpr size_t kCallLogKeep = 50000;
std::vector<std::string> g_callLog;

std::deque<int> g_scripted;
std::vector<vl::MessageBoxRecord> g_boxLog;

void Enter(const char* name) {
  // Only tests read the log, and they run without a display: the game itself
  // records nothing on its per-frame path.
  if (!vl::internal::ActiveBackend().keepsCallLog) return;
  if (g_callLog.size() >= 2 * kCallLogKeep) {
    g_callLog.erase(g_callLog.begin(), g_callLog.end() - kCallLogKeep);
  }
  g_callLog.emplace_back(name);
}

// True when a test asked this call to fail (consumes one forced failure).
bool Fails(const char* name) {
  auto it = g_failures.find(name);
  if (it == g_failures.end()) return false;
  if (it->second > 0 && --it->second == 0) g_failures.erase(it);
  return true;
}

}  // namespace

// ------------------------------------------------------------ the calls
DWORD timeGetTime(void) {
  Enter("timeGetTime");
  return vl::port::timeGetTime();
}

DWORD GetTickCount(void) {
  Enter("GetTickCount");
  return vl::port::GetTickCount();
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  Enter("QueryPerformanceCounter");
  return vl::port::QueryPerformanceCounter(count);
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  Enter("QueryPerformanceFrequency");
  return vl::port::QueryPerformanceFrequency(frequency);
}

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
  Enter("ChangeDisplaySettingsA");
  if (Fails("ChangeDisplaySettingsA")) return DISP_CHANGE_FAILED;
  return vl::port::ChangeDisplaySettingsA(mode, flags);
}

FILE* _fsopen(const char* name, const char* mode, int shareFlag) {
  Enter("_fsopen");
  return vl::port::_fsopen(name, mode, shareFlag);
}

// Queries of a file already open: nothing to log or fail.
int _fileno(FILE* file) { return vl::port::_fileno(file); }
intptr_t _get_osfhandle(int fd) { return vl::port::_get_osfhandle(fd); }
DWORD GetFileType(HANDLE file) { return vl::port::GetFileType(file); }

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
  Enter("CreateFontA");
  if (Fails("CreateFontA")) return nullptr;
  return vl::port::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  Enter("SelectObject");
  // A null DC fails before any forced failure is counted.
  if (dc != nullptr && Fails("SelectObject")) return nullptr;
  return vl::port::SelectObject(dc, object);
}

BOOL DeleteObject(HGDIOBJ object) {
  Enter("DeleteObject");
  if (Fails("DeleteObject")) return FALSE;
  return vl::port::DeleteObject(object);
}

BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase) {
  Enter("wglUseFontBitmapsA");
  if (dc != nullptr && Fails("wglUseFontBitmapsA")) return vl::internal::FailFontBitmaps(count, listBase);
  return vl::port::wglUseFontBitmapsA(dc, first, count, listBase);
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd) {
  Enter("ChoosePixelFormat");
  if (Fails("ChoosePixelFormat")) return 0;
  return vl::port::ChoosePixelFormat(dc, pfd);
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* pfd) {
  Enter("SetPixelFormat");
  if (Fails("SetPixelFormat")) return FALSE;
  return vl::port::SetPixelFormat(dc, format, pfd);
}

HGLRC wglCreateContext(HDC dc) {
  Enter("wglCreateContext");
  if (Fails("wglCreateContext")) return nullptr;
  return vl::port::wglCreateContext(dc);
}

BOOL wglMakeCurrent(HDC dc, HGLRC rc) {
  Enter("wglMakeCurrent");
  if (Fails("wglMakeCurrent")) return FALSE;
  return vl::port::wglMakeCurrent(dc, rc);
}

BOOL wglDeleteContext(HGLRC rc) {
  Enter("wglDeleteContext");
  if (Fails("wglDeleteContext")) return FALSE;
  return vl::port::wglDeleteContext(rc);
}

BOOL SwapBuffers(HDC dc) {
  Enter("SwapBuffers");
  return vl::port::SwapBuffers(dc);
}

namespace {

// The game calls it through the pointer wglGetProcAddress gave; the log
// carries the interval, which is what the game decides.
BOOL WINAPI SwapIntervalEXT(int interval) {
  Enter(("wglSwapIntervalEXT(" + std::to_string(interval) + ")").c_str());
  if (Fails("wglSwapIntervalEXT")) return FALSE;
  return vl::port::wglSwapIntervalEXT(interval);
}

}  // namespace

PROC wglGetProcAddress(LPCSTR name) {
  Enter("wglGetProcAddress");
  if (Fails("wglGetProcAddress")) return nullptr;
  PROC found = vl::port::wglGetProcAddress(name);
  // Every call the game makes enters the seam, also those it finds by name.
  if (found != nullptr && std::strcmp(name, "wglSwapIntervalEXT") == 0) {
    return reinterpret_cast<PROC>(reinterpret_cast<void (*)(void)>(&SwapIntervalEXT));
  }
  return found;
}

int ShowCursor(BOOL show) {
  Enter("ShowCursor");
  return vl::port::ShowCursor(show);
}

BOOL GetCursorPos(POINT* point) {
  Enter("GetCursorPos");
  if (Fails("GetCursorPos")) return FALSE;
  return vl::port::GetCursorPos(point);
}

BOOL SetCursorPos(int x, int y) {
  Enter("SetCursorPos");
  if (Fails("SetCursorPos")) return FALSE;
  return vl::port::SetCursorPos(x, y);
}

SHORT GetKeyState(int virtKey) {
  Enter("GetKeyState");
  return vl::port::GetKeyState(virtKey);
}

LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect) {
  Enter("VirtualAlloc");
  if (Fails("VirtualAlloc")) return nullptr;
  return vl::port::VirtualAlloc(address, size, allocationType, protect);
}

BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType) {
  Enter("VirtualFree");
  return vl::port::VirtualFree(address, size, freeType);
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  Enter("MessageBoxA");
  g_boxLog.push_back({owner, vl::internal::BoxText(text), vl::internal::BoxCaption(caption), type,
                      vl::internal::DisplayChanged()});
  if (!g_scripted.empty()) {
    int answer = g_scripted.front();
    g_scripted.pop_front();
    return answer;
  }
  return vl::port::MessageBoxA(owner, text, caption, type);
}

BOOL PeekMessageA(MSG* msg, HWND wnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
  Enter("PeekMessageA");
  return vl::port::PeekMessageA(msg, wnd, filterMin, filterMax, removeMsg);
}

BOOL TranslateMessage(const MSG* msg) {
  Enter("TranslateMessage");
  return vl::port::TranslateMessage(msg);
}

LRESULT DispatchMessageA(const MSG* msg) {
  Enter("DispatchMessageA");
  return vl::port::DispatchMessageA(msg);
}

void PostQuitMessage(int exitCode) {
  Enter("PostQuitMessage");
  vl::port::PostQuitMessage(exitCode);
}

LRESULT DefWindowProcA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Enter("DefWindowProcA");
  return vl::port::DefWindowProcA(wnd, msg, wParam, lParam);
}

BOOL sndPlaySoundA(LPCSTR sound, UINT flags) {
  Enter("sndPlaySoundA");
  if (Fails("sndPlaySoundA")) {
    vl::internal::NoteSoundCall(sound, flags);
    return FALSE;
  }
  return vl::port::sndPlaySoundA(sound, flags);
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
  Enter("RegisterClassA");
  if (Fails("RegisterClassA")) return 0;
  return vl::port::RegisterClassA(wc);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
  Enter("UnregisterClassA");
  if (Fails("UnregisterClassA")) return FALSE;
  return vl::port::UnregisterClassA(className, instance);
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  Enter("AdjustWindowRectEx");
  return vl::port::AdjustWindowRectEx(rect, style, menu, exStyle);
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  Enter("CreateWindowExA");
  if (Fails("CreateWindowExA")) return nullptr;
  return vl::port::CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND wnd) {
  Enter("DestroyWindow");
  if (Fails("DestroyWindow")) return FALSE;
  return vl::port::DestroyWindow(wnd);
}

BOOL ShowWindow(HWND wnd, int cmdShow) {
  Enter("ShowWindow");
  return vl::port::ShowWindow(wnd, cmdShow);
}

BOOL SetForegroundWindow(HWND wnd) {
  Enter("SetForegroundWindow");
  return vl::port::SetForegroundWindow(wnd);
}

HWND SetFocus(HWND wnd) {
  Enter("SetFocus");
  return vl::port::SetFocus(wnd);
}

HWND GetFocus(void) {
  Enter("GetFocus");
  return vl::port::GetFocus();
}

BOOL SetWindowTextA(HWND wnd, LPCSTR text) {
  Enter("SetWindowTextA");
  return vl::port::SetWindowTextA(wnd, text);
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  Enter("GetModuleHandleA");
  return vl::port::GetModuleHandleA(moduleName);
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  Enter("LoadIconA");
  return vl::port::LoadIconA(instance, name);
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  Enter("LoadCursorA");
  return vl::port::LoadCursorA(instance, name);
}

HDC GetDC(HWND wnd) {
  Enter("GetDC");
  if (Fails("GetDC")) return nullptr;
  return vl::port::GetDC(wnd);
}

int ReleaseDC(HWND wnd, HDC dc) {
  Enter("ReleaseDC");
  if (Fails("ReleaseDC")) return 0;
  return vl::port::ReleaseDC(wnd, dc);
}

// ------------------------------------------------------------ the controls
namespace vl {

void ResetLayer() {
  internal::ResetServices();
  g_scripted.clear();
  g_boxLog.clear();
  g_failures.clear();
  g_callLog.clear();
}

void ScriptMessageBoxAnswers(const std::vector<int>& answers) {
  g_scripted.insert(g_scripted.end(), answers.begin(), answers.end());
}

const std::vector<MessageBoxRecord>& MessageBoxLog() { return g_boxLog; }
void ClearMessageBoxLog() { g_boxLog.clear(); }
void SetMessageBoxesToStderr(bool toStderr) { internal::SetBoxesToStderr(toStderr); }

void FailCall(const std::string& name, int times) {
  if (times == 0) {
    g_failures.erase(name);
    return;
  }
  g_failures[name] = times < 0 ? -1 : times;
}

void ClearFailures() { g_failures.clear(); }

void PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  internal::PostToQueue(wnd, msg, wParam, lParam);
}

void SetKeyDown(int virtKey, bool down) { internal::SetKeyDown(virtKey, down); }
void SetCursor(int x, int y) { internal::PlaceCursor(x, y); }

void SetFakeClock(uint32_t milliseconds) { internal::HoldClock(milliseconds); }

void AdvanceFakeClock(uint32_t milliseconds) {
  // Advancing the real clock starts a fake one from where it stands.
  internal::HoldClock(internal::NowMilliseconds() + milliseconds);
}

void UseRealClock() { internal::ResetClocks(); }

void SetAvailableModes(const std::vector<DisplayMode>& modes) {
  std::vector<internal::ModeChoice> choices;
  for (const DisplayMode& m : modes) choices.push_back({m.width, m.height, m.bits, -1});
  internal::SetDummyModes(choices);
}

DisplayState CurrentDisplay() {
  if (internal::DisplayChanged()) {
    internal::ModeChoice m = internal::ChangedMode();
    return {true, {m.width, m.height, m.bits}};
  }
  internal::ModeChoice m = internal::ActiveBackend().DesktopMode();
  return {false, {m.width, m.height, m.bits}};
}

WindowInfo GetWindowInfo(HWND wnd) {
  WindowInfo info{};
  const internal::WindowRecord* w = internal::FindWindow(wnd);
  if (w == nullptr) return info;
  info.exists = true;
  info.className = w->className;
  info.title = internal::TitleOf(wnd);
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
  w->backend->DrawableSize(*w, &info.clientWidth, &info.clientHeight, &info.visible);
  return info;
}

int LiveWindowCount() { return internal::WindowCount(); }
int LiveDeviceContextCount() { return internal::DcCount(); }
int LiveGlContextCount() { return internal::GlContextCount(); }
bool IsClassRegistered(const std::string& name) { return internal::ClassRegistered(name); }
std::string WindowTitle(HWND wnd) { return internal::TitleOf(wnd); }
int CursorCounter() { return internal::CursorCount(); }

SoundRequest LastSoundRequest() {
  internal::SoundCall call = internal::LastSoundCall();
  return {call.made, call.name, call.resolved, call.flags, call.playing};
}

const std::vector<std::string>& CallLog() { return g_callLog; }
void ClearCallLog() { g_callLog.clear(); }

}  // namespace vl
