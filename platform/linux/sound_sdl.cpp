// sndPlaySoundA over SDL audio: one sound at a time, looped sample-exactly
// from the audio callback.
#include <dlfcn.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "file_paths.h"
#include "layer_internal.h"
#include "test_controls.h"
#include "win32_api.h"

namespace {

using Clock = std::chrono::steady_clock;

// Read by the audio thread; written only while the device is locked.
struct Playback {
  std::vector<Uint8> data;  // in the device's format, whole frames
  size_t position = 0;
  bool loop = false;
  std::atomic<bool> playing{false};
  Uint8 silence = 0;
};

struct SoundState {
  bool audioStarted = false;  // our SDL_InitSubSystem(SDL_INIT_AUDIO) holds
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec deviceFormat{};
  Playback playback;

  // Without a device the sound only exists on paper.
  bool simulatedPlaying = false;
  bool simulatedLoop = false;
  Clock::time_point simulatedEnd;

  vl::SoundRequest last{};
};

// Never freed: the audio thread may still run while the process exits.
SoundState& State() {
  static SoundState* state = new SoundState();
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

bool IsPlaying(const SoundState& state) {
  if (vl::IsHeadless()) {
    return state.simulatedPlaying && (state.simulatedLoop || Clock::now() < state.simulatedEnd);
  }
  return state.device != 0 && state.playback.playing.load();
}

void Stop(SoundState& state) {
  state.simulatedPlaying = false;
  if (state.device == 0) return;
  SDL_LockAudioDevice(state.device);
  state.playback.playing.store(false);
  state.playback.data.clear();
  state.playback.position = 0;
  SDL_UnlockAudioDevice(state.device);
}

bool OpenDevice(SoundState& state, const SDL_AudioSpec& sound) {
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

double Seconds(const SDL_AudioSpec& wave, Uint32 length) {
  size_t frame = static_cast<size_t>(SDL_AUDIO_BITSIZE(wave.format) / 8) * wave.channels;
  if (frame == 0 || wave.freq <= 0) return 0.0;
  return static_cast<double>(length / frame) / wave.freq;
}

void WaitUntilDone(SoundState& state) {
  while (state.playback.playing.load()) SDL_Delay(5);
}

}  // namespace

BOOL sndPlaySoundA(LPCSTR sound, UINT flags) {
  vl::internal::LogCall("sndPlaySoundA");
  SoundState& state = State();
  state.last = vl::SoundRequest{};
  state.last.made = true;
  state.last.name = sound != nullptr ? sound : "";
  state.last.flags = flags;
  if (vl::internal::ShouldFail("sndPlaySoundA")) return FALSE;

  // No name stops whatever plays, as on Windows.
  if (sound == nullptr) {
    Stop(state);
    return TRUE;
  }
  state.last.resolved = vl::internal::ResolvePath(sound);
  if ((flags & SND_NOSTOP) != 0 && IsPlaying(state)) return FALSE;
  Stop(state);
  if (state.last.resolved.empty()) return FALSE;

  SDL_AudioSpec wave;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(state.last.resolved.c_str(), &wave, &samples, &length) == nullptr) return FALSE;
  // A loop cannot wait for its end, so it always plays in the background.
  bool loop = (flags & SND_LOOP) != 0;
  bool wait = !loop && (flags & SND_ASYNC) == 0;

  if (vl::IsHeadless()) {
    state.simulatedPlaying = length > 0 && !wait;
    state.simulatedLoop = loop;
    state.simulatedEnd = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(Seconds(wave, length)));
    SDL_FreeWAV(samples);
    return TRUE;
  }

  if (!OpenDevice(state, wave)) {
    SDL_FreeWAV(samples);
    return FALSE;
  }
  std::vector<Uint8> converted;
  bool ok = Convert(wave, samples, length, state.deviceFormat, &converted);
  SDL_FreeWAV(samples);
  if (!ok) return FALSE;

  SDL_LockAudioDevice(state.device);
  state.playback.data.swap(converted);
  state.playback.position = 0;
  state.playback.loop = loop;
  state.playback.playing.store(!state.playback.data.empty());
  SDL_UnlockAudioDevice(state.device);
  // Started only once there is something to play, so the sound opens the stream.
  SDL_PauseAudioDevice(state.device, 0);
  if (wait) WaitUntilDone(state);
  return TRUE;
}

namespace vl {

SoundRequest LastSoundRequest() {
  SoundState& state = State();
  SoundRequest request = state.last;
  request.playing = IsPlaying(state);
  return request;
}

namespace internal {

void ResetSound() {
  SoundState& state = State();
  Stop(state);
  if (state.device != 0) SDL_CloseAudioDevice(state.device);
  state.device = 0;
  state.playback.data.clear();
  state.playback.data.shrink_to_fit();
  // Quitting lets a test pick another audio driver for the next sound.
  if (state.audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  state.audioStarted = false;
  state.last = SoundRequest{};
}

}  // namespace internal
}  // namespace vl
