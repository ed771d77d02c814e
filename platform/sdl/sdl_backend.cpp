// The backend with a display, over SDL2 on X11 (or whatever SDL's video
// driver reaches).
// Implements: windows and full-screen modes, GL contexts, keyboard, mouse,
//   focus and size events, the system cursor, a drawn message box, audio.
// Approximates: the box is drawn by the platform (SDL's own has no keys for
//   Windows' buttons); a refused pointer warp falls back to relative motion.
// Leaves out: more than one display, window icons and menus.
#include "sdl_backend.h"

namespace vl {
namespace internal {
namespace {

void ResetSdl() {
  ResetSdlEvents();
  ResetSdlVideo();
}

}  // namespace

void CreateSdlBackend(Backend* video, AudioBackend* audio) {
  video->name = "sdl";
  video->keepsCallLog = false;
  video->Reset = ResetSdl;
  video->DisplayReady = VideoReady;
  video->OfferedModes = SdlOfferedModes;
  video->DesktopMode = SdlDesktopMode;
  video->OpenWindow = SdlOpenWindow;
  video->CloseWindow = SdlCloseWindow;
  video->ShowWindow = SdlShowWindow;
  video->RaiseWindow = SdlRaiseWindow;
  video->FocusWindow = SdlFocusWindow;
  video->SetTitle = SdlSetTitle;
  video->Title = SdlTitle;
  video->DrawableSize = SdlDrawableSize;
  video->LeaveFullscreen = SdlLeaveFullscreen;
  video->CreateContext = SdlCreateContext;
  video->MakeCurrent = SdlMakeCurrent;
  video->ReleaseCurrent = SdlReleaseCurrent;
  video->DeleteContext = SdlDeleteContext;
  video->SwapBuffers = SdlSwapBuffers;
  video->SetSwapInterval = SdlSetSwapInterval;
  video->PumpEvents = SdlPumpEvents;
  video->CursorIsVirtual = SdlCursorIsVirtual;
  video->CursorStart = SdlCursorStart;
  video->ReadCursor = SdlReadCursor;
  video->WarpCursor = SdlWarpCursor;
  video->ShowSystemCursor = SdlShowSystemCursor;
  video->FollowFocus = SdlFollowFocus;
  video->ShowBox = ShowSdlBox;

  audio->Reset = ResetSdlAudio;
  audio->PlayWave = SdlPlayWave;
  audio->SoundPlaying = SdlSoundPlaying;
  audio->StopSound = SdlStopSound;
}

}  // namespace internal
}  // namespace vl
