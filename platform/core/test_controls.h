// Test controls of the Linux port: scripted answers, injected input, forced
// failures, fake clocks and a no-display mode, so tests can drive the real
// game code. Game code never includes this header; tests and tools do.
#ifndef VELLAMOR_PLATFORM_TEST_CONTROLS_H
#define VELLAMOR_PLATFORM_TEST_CONTROLS_H

#include <cstdint>
#include <string>
#include <vector>

#include "win32_api.h"

namespace vl {

// Forget every window, class, context, queued message, scripted answer,
// forced failure, key state and fake clock; leaves the display mode restored.
void ResetLayer();

// No-display mode: windows, message boxes, cursor and sound are simulated and
// nothing needs an X or Wayland display. GL contexts are real offscreen Mesa
// contexts where the machine allows, so textures and display lists work.
// Also switched on by the environment variable VELLAMOR_HEADLESS=1.
void SetHeadless(bool headless);
bool IsHeadless();

// Message boxes. Scripted answers are used in order, one per box, before any
// real box is shown; every box shown is recorded.
struct MessageBoxRecord {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;            // MB_* flags as passed
  bool displayChanged;  // a full-screen mode was in force when it was shown
};
void ScriptMessageBoxAnswers(const std::vector<int>& answers);
const std::vector<MessageBoxRecord>& MessageBoxLog();
void ClearMessageBoxLog();
// When true, boxes print "CAPTION: TEXT" to stderr instead of opening.
void SetMessageBoxesToStderr(bool toStderr);

// Forced failures: the named call (e.g. "CreateWindowExA", "wglMakeCurrent")
// fails the next `times` calls (-1: until cleared).
void FailCall(const std::string& name, int times = -1);
void ClearFailures();

// Injected input. PostMessage queues a message as if the system had sent it.
void PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void SetKeyDown(int virtKey, bool down);  // what GetKeyState reports
void SetCursor(int x, int y);             // where GetCursorPos finds the cursor

// Clocks. Once set, timeGetTime and GetTickCount report the fake time, and
// QueryPerformanceCounter the same time in its nanoseconds.
void SetFakeClock(uint32_t milliseconds);
void AdvanceFakeClock(uint32_t milliseconds);
void UseRealClock();

// Display modes offered in no-display mode (default: 1024x768 at 24 and 32).
struct DisplayMode {
  int width;
  int height;
  int bits;
};
void SetAvailableModes(const std::vector<DisplayMode>& modes);
// The mode in force: changed is false while the desktop mode is in force.
struct DisplayState {
  bool changed;
  DisplayMode mode;
};
DisplayState CurrentDisplay();

// Read-back of what the game asked for.
struct WindowInfo {
  bool exists;
  std::string className;
  std::string title;
  DWORD style;
  DWORD exStyle;
  int x, y;                       // outer position, screen pixels
  int outerWidth, outerHeight;    // as passed to CreateWindowExA
  int clientWidth, clientHeight;  // drawable size, pixels
  bool visible;
  bool fullscreen;
};
WindowInfo GetWindowInfo(HWND wnd);
int LiveWindowCount();
int LiveDeviceContextCount();
int LiveGlContextCount();
bool IsClassRegistered(const std::string& name);
std::string WindowTitle(HWND wnd);
int CursorCounter();  // the ShowCursor display counter, 0 at start

struct SoundRequest {
  bool made;            // sndPlaySoundA was called
  std::string name;     // as passed
  std::string resolved; // the file found, empty when none
  UINT flags;
  bool playing;         // a loop is running
};
SoundRequest LastSoundRequest();

// Every layer call by name, in order, since the last reset (for order tests);
// recorded in no-display mode only.
const std::vector<std::string>& CallLog();
void ClearCallLog();

}  // namespace vl

#endif  // VELLAMOR_PLATFORM_TEST_CONTROLS_H
