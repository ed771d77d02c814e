// What the platform's service files share with each other; not part of the
// interface the game or the tests see.
#ifndef VELLAMOR_PLATFORM_INTERNAL_H
#define VELLAMOR_PLATFORM_INTERNAL_H

#include <cstdint>
#include <string>
#include <vector>

#include "win32_api.h"

// What CreateFontA was asked for; the face is only looked up when glyphs
// are made. HFONT points at one.
struct VlFont {
  int height;  // as GDI reads it: negative for the character height, pixels
  int width;
  int weight;  // FW_*
  bool italic;
  std::string face;
};

namespace vl {
namespace internal {

// Each service forgets its state when the platform is reset; ResetServices
// runs them all in order, and both backends' resets last.
void ResetServices();
void ResetSound();
void ResetFonts();
void ResetWindows();
void ResetQueue();
void ResetGl();
void ResetDisplay();
void ResetInput();
void ResetClocks();

// Handles are numbers that are never reused, so a stale handle is simply unknown.
uintptr_t NewHandleValue();

// ------------------------------------------------------------ windows
struct Backend;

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
  const Backend* backend = nullptr;  // the one that made it, for all that follows
  void* native = nullptr;            // the backend's own window, if any
};

// The frame Windows draws around a window of this style, in pixels.
struct Frame {
  int left, top, right, bottom;
};
Frame FrameFor(DWORD style);

// The window table (window_table.cpp).
void AddWindow(HWND wnd, WindowRecord&& w);
void ForgetWindow(HWND wnd);
void ForgetAllWindows();  // closing each native window
void AddDc(HDC dc, HWND wnd);
void ReleaseWindowDc(WindowRecord& w);
HWND FocusedWindow();  // null when no live window has the focus
void SetFocusedWindow(HWND wnd);
WindowRecord* FindWindow(HWND wnd);
int WindowCount();
int DcCount();  // device contexts held
bool ClassRegistered(const std::string& name);
std::string TitleOf(HWND wnd);  // "" for an unknown window
HWND WindowOfNative(const void* window);  // the record holding this native window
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
  int nativeIndex;  // the backend's own index of the mode, -1 when simulated
};
bool DisplayChanged();
ModeChoice ChangedMode();
// The desktop's mode is back, whether the program asked (a null mode) or the
// system did it by itself (a browser's own Esc leaving full screen): windows
// leave full screen and the next change starts from the desktop.
void RestoreDesktopMode();
// The modes the display offers without a display (headless_backend.cpp).
void SetHeadlessModes(const std::vector<ModeChoice>& modes);

// ------------------------------------------------------------ GL contexts
// Forgets the current context if it draws on this window (window going away).
void DetachContextsFrom(HWND wnd);
int GlContextCount();

// ------------------------------------------------------------ fonts
// What a failed wglUseFontBitmapsA leaves: the lists compiled empty.
BOOL FailFontBitmaps(DWORD count, DWORD listBase);
// The font a DC starts with (gdi_fonts.cpp).
const VlFont& DefaultFont();
// The font's glyphs compiled into lists listBase.. (font_freetype.cpp);
// false when no face could be found.
bool CompileFontGlyphs(const VlFont& font, DWORD first, DWORD count, DWORD listBase);
void ResetFontFaces();  // what the glyphs' side holds (the platform's reset)

// ------------------------------------------------------------ message boxes
const char* BoxText(const char* text);        // what a box shows for the text passed
const char* BoxCaption(const char* caption);  // and for the caption ("Error" for none)
void SetBoxesToStderr(bool toStderr);         // print "CAPTION: TEXT" instead of showing

// ------------------------------------------------------------ sound
struct SoundCall {
  bool made = false;     // sndPlaySoundA was called
  std::string name;      // as passed
  std::string resolved;  // the file found, empty when none
  UINT flags = 0;
  bool playing = false;  // a sound is playing now
};
void NoteSoundCall(const char* sound, UINT flags);  // the request, before it is tried
SoundCall LastSoundCall();

// ------------------------------------------------------------ input
void NoteKeyTaken(UINT msg, WPARAM vk);  // GetKeyState follows taken messages
bool KeyIsDown(int vk);
void CurrentCursor(POINT* point);        // no log, no forced failure
void AddRelativeMotion(int dx, int dy);  // virtual cursor where warping is refused
int CursorCount();                       // the ShowCursor display counter
void SetKeyDown(int vk, bool down);      // what GetKeyState reports
void PlaceCursor(int x, int y);          // the platform's own cursor

// ------------------------------------------------------------ fonts
struct FontFile {
  std::string path;
  int index;  // face within the file
};
// The system's sans-serif face, for the platform's own boxes; empty when none.
std::vector<FontFile> SansSerifFontFiles();
// The character a Windows-1252 byte stands for, as the A calls take text.
unsigned long AnsiCodePoint(unsigned long code);

// ------------------------------------------------------------ clocks
// Nanoseconds of a clock that never goes back, from about boot (the OS's).
int64_t MonotonicNanoseconds();
DWORD NowMilliseconds();  // the clock GetTickCount reports
void HoldClock(uint32_t milliseconds);  // the clocks stand there until the reset

// ------------------------------------------------------------ quit signals
// SIGTERM and SIGINT (posix/quit_signals.cpp): a note the handler leaves,
// read by every loop of the platform that waits. Installed by the game's
// process only; from then on the process also ends by itself a moment after
// a signal unless the game has ended.
void InstallQuitSignals();
int QuitSignal();  // the signal noted, 0 when none
// Restores the display mode, then ends the process by the signal noted.
[[noreturn]] void EndForQuitSignal();
void EndIfQuitSignal();  // the same, when a signal was noted

}  // namespace internal
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_INTERNAL_H
