// sndPlaySoundA for the web backend: the file found as Windows finds it, its
// bytes handed to the page, which loops them in an audio element.
// Implements: SND_LOOP, SND_NOSTOP, a null name stopping the sound.
// Approximates: a sound starts only at the page's first user gesture (the
// browser's rule), and a wave the browser cannot decode plays silence.
// Leaves out: waiting for the end of a synchronous sound.
#include <cstdio>
#include <string>
#include <vector>

#include "backend.h"
#include "file_paths.h"
#include "port_calls.h"
#include "web_backend.h"

namespace {

vl::internal::SoundCall g_last{};

}  // namespace

namespace vl {
namespace port {

BOOL sndPlaySoundA(LPCSTR sound, UINT flags) {
  vl::internal::NoteSoundCall(sound, flags);
  if (sound == nullptr) {
    vlweb_stop_sound();
    return TRUE;
  }
  g_last.resolved = vl::internal::ResolvePath(sound);
  if ((flags & SND_NOSTOP) != 0 && vlweb_sound_playing()) return FALSE;
  vlweb_stop_sound();
  if (g_last.resolved.empty()) return FALSE;
  FILE* file = vl::internal::OpenFile(sound, "rb");
  if (file == nullptr) return FALSE;
  std::vector<unsigned char> bytes;
  unsigned char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  std::fclose(file);
  // Only a RIFF wave is a sound, as the desktop's reader takes it.
  if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") return FALSE;
  return vlweb_play_sound(bytes.data(), static_cast<int>(bytes.size()), (flags & SND_LOOP) != 0)
             ? TRUE
             : FALSE;
}

}  // namespace port

namespace internal {

void NoteSoundCall(const char* sound, UINT flags) {
  g_last = SoundCall{};
  g_last.made = true;
  g_last.name = sound != nullptr ? sound : "";
  g_last.flags = flags;
}

SoundCall LastSoundCall() {
  SoundCall call = g_last;
  call.playing = vlweb_sound_playing() != 0;
  return call;
}

void ResetSound() { g_last = SoundCall{}; }

}  // namespace internal
}  // namespace vl
