// The SDL backend's audio: one sound at a time on an SDL audio device,
// looped sample-exactly from the audio callback.
#include <dlfcn.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "sdl_backend.h"

namespace vl {
namespace internal {
namespace {

// Read by the audio thread; written only while the device is locked.
struct Playback {
  std::vector<Uint8> data;  // in the device's format, whole frames
  size_t position = 0;
  bool loop = false;
  std::atomic<bool> playing{false};
  Uint8 silence = 0;
};

struct DeviceState {
  bool audioStarted = false;  // our SDL_InitSubSystem(SDL_INIT_AUDIO) holds
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec deviceFormat{};
  Playback playback;
};

// Never freed: the audio thread may still run while the process exits.
DeviceState& State() {
  static DeviceState* state = new DeviceState();
  return *state;
}

void SDLCALL FillStream(void* userdata, Uint8* stream, int length) {
  Playback& play = *static_cast<Playback*>(userdata);
  size_t wanted = static_cast<size_t>(length);
  size_t done = 0;
  // Wrapping inside one callback keeps the loop free of gaps.
  while (done < wanted && play.playing.load() && !play.data.empty()) {
    size_t chunk = std::min(wanted - done, play.data.size() - play.position);
    std::memcpy(stream + done, play.data.data() + play.position, chunk);
    done += chunk;
    play.position += chunk;
    if (play.position == play.data.size()) {
      play.position = 0;
      if (!play.loop) play.playing.store(false);
    }
  }
  std::memset(stream + done, play.silence, wanted - done);
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own complaints to stderr when there is no sound card; the
// game must stay quiet, so its messages go nowhere.
void SilenceAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;  // kept open: the handler must outlive SDL's use
  typedef void (*ErrorHandler)(const char*, int, const char*, int, const char*, ...);
  typedef int (*SetHandler)(ErrorHandler);
  auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set == nullptr) return;
  set(IgnoreAlsaError);
}

bool OpenDevice(DeviceState& state, const SDL_AudioSpec& sound) {
  if (state.device != 0) return true;
  if (!state.audioStarted) {
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    state.audioStarted = true;
  }
  // Ask for the sound's own format so the first sound plays unconverted.
  SDL_AudioSpec desired = sound;
  desired.samples = 2048;
  desired.callback = FillStream;
  desired.userdata = &state.playback;
  state.device = SDL_OpenAudioDevice(nullptr, 0, &desired, &state.deviceFormat,
                                     SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (state.device == 0) return false;
  state.playback.silence = state.deviceFormat.silence;
  return true;
}

// The sound's samples in the device's format; false when SDL cannot convert.
bool Convert(const SDL_AudioSpec& from, const Uint8* samples, Uint32 length,
             const SDL_AudioSpec& to, std::vector<Uint8>* out) {
  SDL_AudioCVT cvt;
  int needed = SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, to.format,
                                 to.channels, to.freq);
  if (needed < 0) return false;
  out->assign(samples, samples + length);
  if (needed > 0) {
    out->resize(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    cvt.buf = out->data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    out->resize(static_cast<size_t>(cvt.len_cvt));
  }
  size_t frame = static_cast<size_t>(SDL_AUDIO_BITSIZE(to.format) / 8) * to.channels;
  if (frame == 0) return false;
  out->resize(out->size() - out->size() % frame);
  return true;
}

// The wave's format as SDL names it.
SDL_AudioSpec SdlFormatOf(const Wave& wave) {
  SDL_AudioSpec format{};
  format.freq = wave.samplesPerSecond;
  format.channels = static_cast<Uint8>(wave.channels);
  switch (wave.sample) {
    case Wave::Sample::kU8: format.format = AUDIO_U8; break;
    case Wave::Sample::kS16: format.format = AUDIO_S16LSB; break;
    case Wave::Sample::kS32: format.format = AUDIO_S32LSB; break;
    case Wave::Sample::kF32: format.format = AUDIO_F32LSB; break;
  }
  return format;
}

}  // namespace

bool SdlPlayWave(const Wave& sound, bool loop, bool wait) {
  const SDL_AudioSpec wave = SdlFormatOf(sound);
  const Uint8* samples = sound.data.data();
  const Uint32 length = static_cast<Uint32>(sound.data.size());
  DeviceState& state = State();
  if (!OpenDevice(state, wave)) return false;
  std::vector<Uint8> converted;
  if (!Convert(wave, samples, length, state.deviceFormat, &converted)) return false;
  SDL_LockAudioDevice(state.device);
  state.playback.data.swap(converted);
  state.playback.position = 0;
  state.playback.loop = loop;
  state.playback.playing.store(!state.playback.data.empty());
  SDL_UnlockAudioDevice(state.device);
  // Started only once there is something to play, so the sound opens the stream.
  SDL_PauseAudioDevice(state.device, 0);
  if (wait) {
    while (state.playback.playing.load()) {
      EndIfQuitSignal();
      SDL_Delay(5);
    }
  }
  return true;
}

bool SdlSoundPlaying() {
  const DeviceState& state = State();
  return state.device != 0 && state.playback.playing.load();
}

void SdlStopSound() {
  DeviceState& state = State();
  if (state.device == 0) return;
  SDL_LockAudioDevice(state.device);
  state.playback.playing.store(false);
  state.playback.data.clear();
  state.playback.position = 0;
  SDL_UnlockAudioDevice(state.device);
}

void ResetSdlAudio() {
  DeviceState& state = State();
  SdlStopSound();
  if (state.device != 0) SDL_CloseAudioDevice(state.device);
  state.device = 0;
  state.playback.data.clear();
  state.playback.data.shrink_to_fit();
  // Quitting lets a test pick another audio driver for the next sound.
  if (state.audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  state.audioStarted = false;
}

}  // namespace internal
}  // namespace vl
