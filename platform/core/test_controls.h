// Test controls of the platform: scripted answers, injected input, forced
// failures, fake clocks and read-backs, so tests can drive the real game
// code. Built only into the test library (vellamor_platform_test_controls),
// never into what ships; game code and the tool never include this header.
#ifndef VELLAMOR_PLATFORM_TEST_CONTROLS_H
#define VELLAMOR_PLATFORM_TEST_CONTROLS_H

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host_features.h"
#include "platform_calls.h"
#include "win32_api.h"

namespace vl {

// Forget every window, class, context, queued message, scripted answer,
// forced failure, key state and fake clock; leaves the display mode restored.
void ResetPlatform();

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

// Forced failures: the call (e.g. CallId::CreateWindowExA) fails the next
// `times` calls (-1: until cleared). A call listed as never failing aborts.
void FailCall(CallId call, int times = -1);
void ClearFailures();

// Injected input. PostMessage queues a message as if the system had sent it.
void PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// SetKeyDown and SetCursor are host features (host_features.h).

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

// A call as the log holds it. A bare call id converts, and compares equal
// to a logged call with no arguments.
struct LoggedCall {
  LoggedCall(CallId call, std::string args = std::string()) : id(call), arguments(std::move(args)) {}
  CallId id;
  std::string arguments;  // only for calls the game reached by pointer: "0" for wglSwapIntervalEXT(0)
};
inline bool operator==(const LoggedCall& a, const LoggedCall& b) {
  return a.id == b.id && a.arguments == b.arguments;
}
inline bool operator!=(const LoggedCall& a, const LoggedCall& b) { return !(a == b); }

// Every logged call, in order, since the last reset (for order tests);
// recorded in no-display mode only.
const std::vector<LoggedCall>& CallLog();
void ClearCallLog();

// Calls as test output shows them: the Windows name, and any arguments.
inline std::ostream& operator<<(std::ostream& out, CallId id) { return out << CallName(id); }
inline std::ostream& operator<<(std::ostream& out, const LoggedCall& call) {
  out << call.id;
  return call.arguments.empty() ? out : out << '(' << call.arguments << ')';
}

}  // namespace vl

#endif  // VELLAMOR_PLATFORM_TEST_CONTROLS_H
