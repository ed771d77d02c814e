// The SDL backend's operations, shared between its files (video, events,
// audio) and its table in sdl_backend.cpp.
#ifndef VELLAMOR_PLATFORM_SDL_BACKEND_H
#define VELLAMOR_PLATFORM_SDL_BACKEND_H

#include <SDL.h>

#include <string>
#include <vector>

#include "core/backend.h"

namespace vl {
namespace internal {

void CreateSdlBackend(Backend* video, AudioBackend* audio);

// The SDL window behind a record (opaque to the platform's core).
inline SDL_Window* SdlWindowOf(const WindowRecord& w) { return static_cast<SDL_Window*>(w.native); }

// SDL video, started on first need. False when no display can be opened
// (the failure is remembered, not retried each call).
bool VideoReady();
bool VideoStarted();  // already up, without trying to start it

std::vector<ModeChoice> SdlOfferedModes();
ModeChoice SdlDesktopMode();
bool SdlOpenWindow(WindowRecord& w);
void SdlCloseWindow(WindowRecord& w);
void SdlShowWindow(WindowRecord& w, bool visible);
void SdlRaiseWindow(WindowRecord& w);
void SdlFocusWindow(WindowRecord& w);
void SdlSetTitle(WindowRecord& w);
std::string SdlTitle(const WindowRecord& w);
void SdlDrawableSize(const WindowRecord& w, int* width, int* height, bool* visible);
void SdlLeaveFullscreen(WindowRecord& w);
void* SdlCreateContext(WindowRecord& w);
bool SdlMakeCurrent(void* context, WindowRecord& w);
void SdlReleaseCurrent();
void SdlDeleteContext(void* context);
bool SdlSwapBuffers(WindowRecord& w, bool drawsHere);
bool SdlSetSwapInterval(int interval);
bool SdlCursorIsVirtual();
bool SdlCursorStart(POINT* where);
void SdlReadCursor(POINT* where);
bool SdlWarpCursor(int x, int y);
void SdlShowSystemCursor(bool shown);
void SdlFollowFocus();
void ResetSdlVideo();

HWND WindowFromSdlId(uint32_t id);
int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode);  // 0 when unmapped
void SdlPumpEvents();
void ResetSdlEvents();

// The box the platform draws over the owner's window, -1 when it cannot
// (drawn_box.cpp).
int ShowSdlBox(HWND owner, const char* text, const char* caption, UINT type);

bool SdlPlayWave(const Wave& wave, bool loop, bool wait);
bool SdlSoundPlaying();
void SdlStopSound();
void ResetSdlAudio();

}  // namespace internal
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_SDL_BACKEND_H
