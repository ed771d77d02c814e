// sndPlaySoundA: the file found as Windows finds it, its wave read, and one
// sound at a time handed to the backend (an audio device, or the clock).
#include <cstdio>
#include <string>
#include <vector>

#include "backend.h"
#include "file_paths.h"
#include "platform_calls.h"
#include "wave_file.h"

namespace {

vl::internal::SoundCall g_last{};

}  // namespace

namespace vl {
namespace platform {

BOOL sndPlaySoundA(LPCSTR sound, UINT flags) {
  vl::internal::NoteSoundCall(sound, flags);

  const vl::internal::AudioBackend& backend = vl::internal::ActiveAudio();
  // No name stops whatever plays, as on Windows.
  if (sound == nullptr) {
    backend.StopSound();
    return TRUE;
  }
  g_last.resolved = vl::internal::ResolvePath(sound);
  if ((flags & SND_NOSTOP) != 0 && backend.SoundPlaying()) return FALSE;
  backend.StopSound();
  if (g_last.resolved.empty()) return FALSE;

  // Opened as the game opens its data, so a FIFO or a device under the
  // sound's name cannot hold the start waiting.
  FILE* file = vl::internal::OpenFile(sound, "rb");
  if (file == nullptr) return FALSE;
  if (vl::platform::GetFileType(reinterpret_cast<HANDLE>(vl::platform::_get_osfhandle(vl::platform::_fileno(file)))) !=
      FILE_TYPE_DISK) {
    std::fclose(file);
    return FALSE;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  std::fclose(file);
  vl::internal::Wave wave;
  if (!vl::internal::ReadWave(bytes, &wave)) return FALSE;
  // A loop cannot wait for its end, so it always plays in the background.
  bool loop = (flags & SND_LOOP) != 0;
  bool wait = !loop && (flags & SND_ASYNC) == 0;
  bool played = backend.PlayWave(wave, loop, wait);
  return played ? TRUE : FALSE;
}

}  // namespace platform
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
  call.playing = ActiveAudio().SoundPlaying();
  return call;
}

void ResetSound() { g_last = SoundCall{}; }

}  // namespace internal
}  // namespace vl
