// What differs between backends, as two tables of operations: one for the
// display and its modes, native windows, GL contexts, the event pump, the
// cursor and message boxes, one for the audio device. The services call
// through the tables and never ask which one runs; backend_choice.cpp picks
// the backend by name from the build's list (backend_list.cpp.in).
#ifndef VELLAMOR_PLATFORM_BACKEND_H
#define VELLAMOR_PLATFORM_BACKEND_H

#include <cstdint>
#include <vector>

#include "platform_internal.h"
#include "win32_api.h"

namespace vl {
namespace internal {

// A sound's samples as read from its file: whole frames, little-endian,
// channels interleaved.
struct Wave {
  enum class Sample { kU8, kS16, kS32, kF32 };
  int samplesPerSecond = 0;
  int channels = 0;
  Sample sample = Sample::kS16;
  std::vector<uint8_t> data;
  int BytesPerSample() const { return sample == Sample::kU8 ? 1 : sample == Sample::kS16 ? 2 : 4; }
};

// Each backend's create function assigns every member by name.
struct Backend {
  const char* name;   // as VELLAMOR_BACKEND names it
  bool keepsCallLog;  // the call log is for tests, which run without a display
  void (*Reset)();    // forgets what the backend holds (the platform's reset)

  // Display: false when there is none to use. Modes as the display offers
  // them; the desktop's mode when none was changed.
  bool (*DisplayReady)();
  std::vector<ModeChoice> (*OfferedModes)();
  ModeChoice (*DesktopMode)();

  // Windows: a record gets its native window at creation, and keeps the
  // backend that made it for everything after.
  bool (*OpenWindow)(WindowRecord& w);
  void (*CloseWindow)(WindowRecord& w);
  void (*ShowWindow)(WindowRecord& w, bool visible);
  void (*RaiseWindow)(WindowRecord& w);
  void (*FocusWindow)(WindowRecord& w);
  void (*SetTitle)(WindowRecord& w);         // from w.title
  std::string (*Title)(const WindowRecord& w);
  void (*DrawableSize)(const WindowRecord& w, int* width, int* height, bool* visible);
  void (*LeaveFullscreen)(WindowRecord& w);

  // GL contexts for a window of this backend; null when none can be made.
  // A new context is not current.
  void* (*CreateContext)(WindowRecord& w);
  bool (*MakeCurrent)(void* context, WindowRecord& w);
  void (*ReleaseCurrent)();
  void (*DeleteContext)(void* context);
  // False when the frame could not be shown; `drawsHere`: the current
  // context draws on this window.
  bool (*SwapBuffers)(WindowRecord& w, bool drawsHere);
  // Refreshes each swap of the current context waits for; false when the
  // driver refuses.
  bool (*SetSwapInterval)(int interval);

  // Events: what the display delivered, queued as input messages.
  void (*PumpEvents)();

  // Cursor: whether the cursor is the platform's own rather than the system's;
  // where the platform's own starts (false while that is not known yet); the
  // system's position, warp and visibility.
  bool (*CursorIsVirtual)();
  bool (*CursorStart)(POINT* where);
  void (*ReadCursor)(POINT* where);
  bool (*WarpCursor)(int x, int y);
  void (*ShowSystemCursor)(bool shown);
  void (*FollowFocus)();  // the pointer's capture follows focus and counter

  // Message boxes: the button chosen, or -1 when no box could be shown.
  int (*ShowBox)(HWND owner, const char* text, const char* caption, UINT type);
};

struct AudioBackend {
  void (*Reset)();  // stops and closes the device (the platform's reset)
  // One wave at a time; `wait` returns once it has played.
  bool (*PlayWave)(const Wave& wave, bool loop, bool wait);
  bool (*SoundPlaying)();
  void (*StopSound)();
};

// The build's backends, the first the default (backend_list.cpp.in).
struct BackendEntry {
  const char* name;
  void (*create)(Backend* video, AudioBackend* audio);
};
extern const BackendEntry kBackends[];
extern const int kBackendCount;

// The index in kBackends of the backend VELLAMOR_BACKEND names (`named`),
// else the headless one when VELLAMOR_HEADLESS is "1", else the first; an
// unknown name is reported on stderr and the first taken.
int ChooseBackend(const char* named, const char* headlessSwitch);
// The backend in use, chosen by name at the first call.
const Backend& ActiveBackend();
const AudioBackend& ActiveAudio();
// Every backend forgets what it holds.
void ResetBackends();

}  // namespace internal
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_BACKEND_H
