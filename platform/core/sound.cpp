// sndPlaySoundA: the file found as Windows finds it, its wave read, and one
// sound at a time handed to the backend (an audio device, or the clock).
#include <SDL.h>

#include <cstdio>
#include <string>

#include "backend.h"
#include "file_paths.h"
#include "port_calls.h"

namespace {

vl::internal::SoundCall g_last{};

}  // namespace

namespace vl {
namespace port {

BOOL sndPlaySoundA(LPCSTR sound, UINT flags) {
  vl::internal::NoteSoundCall(sound, flags);

  const vl::internal::Backend& backend = vl::internal::ActiveBackend();
  // No name stops whatever plays, as on Windows.
  if (sound == nullptr) {
    backend.StopSound();
    return TRUE;
  }
  g_last.resolved = vl::internal::ResolvePath(sound);
  if ((flags & SND_NOSTOP) != 0 && backend.SoundPlaying()) return FALSE;
  backend.StopSound();
  if (g_last.resolved.empty()) return FALSE;

  SDL_AudioSpec wave;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  // Opened as the game opens its data, so a FIFO or a device under the
  // sound's name cannot hold the start waiting.
  FILE* file = vl::internal::OpenFile(sound, "rb");
  if (file == nullptr) return FALSE;
  if (vl::port::GetFileType(reinterpret_cast<HANDLE>(vl::port::_get_osfhandle(vl::port::_fileno(file)))) !=
      FILE_TYPE_DISK) {
    std::fclose(file);
    return FALSE;
  }
  if (SDL_LoadWAV_RW(SDL_RWFromFP(file, SDL_TRUE), 1, &wave, &samples, &length) == nullptr) return FALSE;
  // A loop cannot wait for its end, so it always plays in the background.
  bool loop = (flags & SND_LOOP) != 0;
  bool wait = !loop && (flags & SND_ASYNC) == 0;
  bool played = backend.PlayWave(wave, samples, length, loop, wait);
  SDL_FreeWAV(samples);
  return played ? TRUE : FALSE;
}

}  // namespace port
}  // namespace vl

namespace vl {
namespace internal {

void NoteSoundCall(const char* sound, UINT flags) {
  g_last = SoundCall{};
  g_last.made = true;
  g_last.name = sound != nullptr ? sound : "";
  g_last.flags = flags;
}

SoundCall LastSoundCall() {
  SoundCall call = g_last;
  call.playing = ActiveBackend().SoundPlaying();
  return call;
}

void ResetSound() { g_last = SoundCall{}; }

}  // namespace internal
}  // namespace vl
