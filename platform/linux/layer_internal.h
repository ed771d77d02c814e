// What the port's service files share with each other; not part of the
// interface the game or the tests see.
#ifndef VELLAMOR_PLATFORM_LINUX_LAYER_INTERNAL_H
#define VELLAMOR_PLATFORM_LINUX_LAYER_INTERNAL_H

#include <cstdint>
#include <string>

#include "win32_api.h"

struct SDL_Window;

namespace vl {
namespace internal {

// True when a test asked this call to fail (consumes one forced failure).
bool ShouldFail(const char* name);
// Appends the call to the log tests read back.
void LogCall(const char* name);

// Each service forgets its state when the layer is reset.
void ResetSound();
void ResetFonts();
void ResetWindows();
void ResetQueue();
void ResetGl();
void ResetDisplay();
void ResetInput();
void ResetClocks();
void ResetMessageBoxes();

// SDL video, started on first need. False in no-display mode or when no
// display can be opened (the failure is remembered, not retried each call).
bool VideoReady();
bool VideoStarted();  // already up, without trying to start it

// Handles are numbers that are never reused, so a stale handle is simply unknown.
uintptr_t NewHandleValue();

// ------------------------------------------------------------ windows
struct WindowRecord {
  std::string className;
  std::string title;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0;
  int outerWidth = 0, outerHeight = 0;
  int clientWidth = 0, clientHeight = 0;
  bool visible = false;
  bool fullscreen = false;
  int pixelFormat = 0;   // set once, as on Windows
  HDC dc = nullptr;      // the window's own DC while held
  SDL_Window* sdl = nullptr;
};
WindowRecord* FindWindow(HWND wnd);
HWND WindowFromSdlId(uint32_t id);
HWND FocusWindow();       // where keys go: the focus, else the first window
HWND FirstWindow();
HWND WindowOfDc(HDC dc);  // null for a null or released DC
// Calls the window's procedure synchronously, as SendMessage does.
LRESULT SendToWindow(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Full-screen windows go back to normal windows (display mode restored).
void LeaveFullscreenWindows();

// ------------------------------------------------------------ messages
// Queues a message for PeekMessageA; posted ones come before input ones.
void PostToQueue(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void QueueInput(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void DropMessagesFor(HWND wnd);

// ------------------------------------------------------------ display modes
struct ModeChoice {
  int width;
  int height;
  int bits;
  int sdlIndex;  // index among SDL's modes of display 0, -1 when simulated
};
bool DisplayChanged();
ModeChoice ChangedMode();

// ------------------------------------------------------------ GL contexts
// Forgets the current context if it draws on this window (window going away).
void DetachContextsFrom(HWND wnd);

// ------------------------------------------------------------ input
int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode);  // 0 when unmapped
void NoteKeyTaken(UINT msg, WPARAM vk);  // GetKeyState follows taken messages
bool KeyIsDown(int vk);
void CurrentCursor(POINT* point);        // no log, no forced failure
void AddRelativeMotion(int dx, int dy);  // virtual cursor where warping is refused
void UpdateMouseMode();                  // relative mode follows focus and counter
bool CursorIsVirtual();

// ------------------------------------------------------------ clocks
DWORD NowMilliseconds();  // the clock GetTickCount reports, unlogged

}  // namespace internal
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_LINUX_LAYER_INTERNAL_H
