// The backend with a display: SDL windows and GL contexts, SDL's events,
// cursor, boxes and audio device.
#include "sdl_backend.h"

namespace vl {
namespace internal {
namespace {

void ResetSdl() {
  ResetSdlEvents();
  ResetSdlVideo();
  ResetSdlAudio();
}

}  // namespace

const Backend kSdlBackend = {
    "sdl",
    false,
    ResetSdl,
    VideoReady,
    SdlOfferedModes,
    SdlDesktopMode,
    SdlOpenWindow,
    SdlCloseWindow,
    SdlShowWindow,
    SdlRaiseWindow,
    SdlFocusWindow,
    SdlSetTitle,
    SdlTitle,
    SdlDrawableSize,
    SdlLeaveFullscreen,
    SdlCreateContext,
    SdlMakeCurrent,
    SdlReleaseCurrent,
    SdlDeleteContext,
    SdlSwapBuffers,
    SdlSetSwapInterval,
    SdlPumpEvents,
    SdlCursorIsVirtual,
    SdlCursorStart,
    SdlReadCursor,
    SdlWarpCursor,
    SdlShowSystemCursor,
    SdlFollowFocus,
    ShowSdlBox,
    SdlPlayWave,
    SdlSoundPlaying,
    SdlStopSound,
};

}  // namespace internal
}  // namespace vl
