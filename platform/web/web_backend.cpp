// The web backend of the port, beside the SDL and no-display ones and on the
// same services: the page's canvas and its one WebGL context, the page's
// events as messages, a virtual cursor, the page's box and full screen.
// Implements: the window as the canvas (client size = canvas size), one
// WebGL context made with the window, so that WM_SIZE's glViewport before
// wglCreateContext has a context to go to; SwapBuffers as a yield to the
// browser (an animation frame or a message-channel task, chosen from the
// display's refresh in web_library.js); keys (KeyboardEvent.code as virtual
// keys, released on blur), focus, Pointer Lock movements into the virtual
// cursor; ShowCursor as the canvas's cursor; MessageBoxA as the page's
// dialog, answered by the core's box rules; a full-screen change as the
// Fullscreen API, refused when the browser refuses, and the browser's own
// leaving of full screen as the desktop's mode restored; the sound as the
// page's looping audio element.
// Approximates: the display's modes (the page offers 640x480, 800x600,
// 1024x768 and the screen's size; a full-screen canvas keeps its pixels and
// is scaled by the page); key repeat is the browser's; movements in the
// first 150 ms of Pointer Lock are dropped (browsers report the pointer's
// jump into the lock as movement).
// Leaves out: WM_CLOSE (a page is closed, not a window), several windows
// on screen at once (every window is the one canvas).
#include <emscripten.h>

#include <string>
#include <vector>

#include "box_controls.h"
#include "core/backend.h"
#include "web_backend.h"
#include "web_hooks.h"

namespace vl {
namespace {

using internal::ModeChoice;
using internal::WindowRecord;

void (*g_passHook)(bool ended) = nullptr;
int g_contextToken = 0;  // the address stands for the page's one context
bool g_contextMade = false;

void Reset() {}

bool DisplayReady() {
  // Asked when a mode is to be changed: the change is the page going full
  // screen, which the browser may refuse.
  return vlweb_fullscreen(1) == 1;
}

std::vector<ModeChoice> OfferedModes() {
  std::vector<ModeChoice> modes = {{640, 480, 32, -1}, {800, 600, 32, -1}, {1024, 768, 32, -1}};
  int32_t screen[2];
  vlweb_screen_size(screen);
  if (screen[0] > 0 && screen[1] > 0) modes.push_back({screen[0], screen[1], 32, -1});
  return modes;
}

ModeChoice DesktopMode() { return {1024, 768, 32, -1}; }

bool OpenWindow(WindowRecord& w) {
  if (!vlweb_open_canvas(w.clientWidth > 0 ? w.clientWidth : 1,
                         w.clientHeight > 0 ? w.clientHeight : 1)) {
    return false;
  }
  // The context comes with the window (see the top of this file).
  if (!g_contextMade) g_contextMade = vlweb_create_context() == 1;
  vlweb_set_title(w.title.c_str());
  return g_contextMade;
}

// The frame that ended the game has run by now, and its state is still there.
void CloseWindow(WindowRecord&) { web::RunPassHook(false); }
void ShowWindow(WindowRecord&, bool) {}
void RaiseWindow(WindowRecord&) {}
void FocusCanvas(WindowRecord&) {}
void SetTitle(WindowRecord& w) { vlweb_set_title(w.title.c_str()); }
std::string Title(const WindowRecord& w) { return w.title; }

void DrawableSize(const WindowRecord& w, int* width, int* height, bool* visible) {
  *width = w.clientWidth;
  *height = w.clientHeight;
  *visible = w.visible;
}

void LeaveFullscreen(WindowRecord&) { vlweb_fullscreen(0); }

void* CreateContext(WindowRecord&) { return g_contextMade ? &g_contextToken : nullptr; }
bool MakeCurrent(void*, WindowRecord&) { return g_contextMade; }
void ReleaseCurrent() {}
void DeleteContext(void*) { web::ForgetLists(); }

bool SwapBuffers(WindowRecord&, bool) {
  // The canvas shows what was drawn once the browser gets its turn.
  vlweb_yield();
  return true;
}

void PumpEvents() {
  int32_t e[3];
  while (vlweb_next_event(e)) {
    HWND wnd = internal::FocusWindow();
    switch (e[0]) {
      case web::kKeyDown:
      case web::kKeyUp: {
        if (wnd == nullptr) break;
        const bool down = e[0] == web::kKeyDown;
        const bool repeat = (e[2] & 1) != 0;
        const bool alt = (e[2] & 2) != 0;
        const int vk = e[1];
        // Repeat count 1; bit 29 Alt held, bit 30 key was down, bit 31 released.
        LPARAM lParam = 1;
        if (alt) lParam |= LPARAM(1) << 29;
        if (!down || repeat) lParam |= LPARAM(1) << 30;
        if (!down) lParam |= LPARAM(1) << 31;
        const bool system = alt || vk == VK_F10 || vk == VK_MENU;
        const UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP)
                                    : (down ? WM_KEYDOWN : WM_KEYUP);
        internal::QueueInput(wnd, message, static_cast<WPARAM>(vk), lParam);
        break;
      }
      case web::kMotion:
        internal::AddRelativeMotion(e[1], e[2]);
        break;
      case web::kBlur:
        if (wnd != nullptr) internal::QueueInput(wnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
        break;
      case web::kFocus:
        if (wnd != nullptr) internal::QueueInput(wnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
        break;
      case web::kLeftFullscreen:
        // The browser left full screen by itself (its own Esc), as a desktop
        // whose mode was reset under the game: the mode bookkeeping learns
        // it, the game finds out as it would there. A later request that has
        // already gone back in keeps its mode.
        if (internal::DisplayChanged() && !vlweb_in_fullscreen()) internal::RestoreDesktopMode();
        break;
      default:
        break;
    }
  }
  web::RunPassHook(false);
}

bool CursorIsVirtual() { return true; }
bool CursorStart(POINT* where) {
  *where = {512, 384};
  return true;
}
void ReadCursor(POINT* where) { internal::CurrentCursor(where); }
bool WarpCursor(int, int) { return true; }
void ShowSystemCursor(bool shown) { vlweb_show_cursor(shown ? 1 : 0); }
void FollowFocus() {}

// The box the page draws is answered here, by the core's rules.
internal::BoxControls* g_box = nullptr;

int ShowBox(HWND, const char* text, const char* caption, UINT type) {
  internal::BoxControls controls(type);
  std::string labels;
  for (const internal::BoxButton& b : controls.Buttons()) labels += std::string(b.label) + "\n";
  g_box = &controls;
  const int answer = vlweb_show_box(text, caption, type, labels.c_str());
  g_box = nullptr;
  return answer;
}

// A wave as a RIFF file, which the page's audio element plays.
std::vector<unsigned char> WaveFile(const internal::Wave& wave) {
  const bool isFloat = wave.sample == internal::Wave::Sample::kF32;
  const uint32_t bytesPerSample = static_cast<uint32_t>(wave.BytesPerSample());
  const uint32_t channels = static_cast<uint32_t>(wave.channels);
  const uint32_t rate = static_cast<uint32_t>(wave.samplesPerSecond);
  const uint32_t dataBytes = static_cast<uint32_t>(wave.data.size());
  std::vector<unsigned char> out;
  auto text = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&out](uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
  };
  text("RIFF");
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(isFloat ? 3 : 1);
  u16(channels);
  u32(rate);
  u32(rate * channels * bytesPerSample);
  u16(channels * bytesPerSample);
  u16(bytesPerSample * 8);
  text("data");
  u32(dataBytes);
  out.insert(out.end(), wave.data.begin(), wave.data.end());
  return out;
}

void ResetAudio() { vlweb_stop_sound(); }

bool PlayWave(const internal::Wave& wave, bool loop, bool) {
  const std::vector<unsigned char> file = WaveFile(wave);
  return vlweb_play_sound(file.data(), static_cast<int>(file.size()), loop ? 1 : 0) == 1;
}
bool SoundPlaying() { return vlweb_sound_playing() == 1; }
void StopSound() { vlweb_stop_sound(); }

// The browser presents at its own pace: there is no swap interval to set.
bool SetSwapInterval(int) { return false; }

}  // namespace

namespace internal {

void CreateWebBackend(Backend* video, AudioBackend* audio) {
  video->name = "web";
  video->keepsCallLog = false;
  video->Reset = Reset;
  video->DisplayReady = DisplayReady;
  video->OfferedModes = OfferedModes;
  video->DesktopMode = DesktopMode;
  video->OpenWindow = OpenWindow;
  video->CloseWindow = CloseWindow;
  video->ShowWindow = ShowWindow;
  video->RaiseWindow = RaiseWindow;
  video->FocusWindow = FocusCanvas;
  video->SetTitle = SetTitle;
  video->Title = Title;
  video->DrawableSize = DrawableSize;
  video->LeaveFullscreen = LeaveFullscreen;
  video->CreateContext = CreateContext;
  video->MakeCurrent = MakeCurrent;
  video->ReleaseCurrent = ReleaseCurrent;
  video->DeleteContext = DeleteContext;
  video->SwapBuffers = SwapBuffers;
  video->SetSwapInterval = SetSwapInterval;
  video->PumpEvents = PumpEvents;
  video->CursorIsVirtual = CursorIsVirtual;
  video->CursorStart = CursorStart;
  video->ReadCursor = ReadCursor;
  video->WarpCursor = WarpCursor;
  video->ShowSystemCursor = ShowSystemCursor;
  video->FollowFocus = FollowFocus;
  video->ShowBox = ShowBox;

  audio->Reset = ResetAudio;
  audio->PlayWave = PlayWave;
  audio->SoundPlaying = SoundPlaying;
  audio->StopSound = StopSound;
}

}  // namespace internal

namespace web {

void SetPassHook(void (*hook)(bool ended)) { g_passHook = hook; }
void RunPassHook(bool ended) {
  if (g_passHook != nullptr) g_passHook(ended);
}

}  // namespace web
}  // namespace vl

// The page's box, while it is open: keys (virtual keys) and clicks on its
// buttons. The answer, or 0 while the box stays; -1 when no box is open.
extern "C" {
EMSCRIPTEN_KEEPALIVE int vlweb_box_key(int vk, int shift) {
  return vl::g_box != nullptr ? vl::g_box->Key(vk, shift != 0) : -1;
}
EMSCRIPTEN_KEEPALIVE int vlweb_box_mouse(int down, int index) {
  if (vl::g_box == nullptr) return -1;
  if (down) {
    vl::g_box->MouseDown(index);
    return 0;
  }
  return vl::g_box->MouseUp(index);
}
EMSCRIPTEN_KEEPALIVE int vlweb_box_focus() { return vl::g_box != nullptr ? vl::g_box->Focus() : -1; }
}
