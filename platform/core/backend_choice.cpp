// Which backend runs: the one VELLAMOR_BACKEND names, the headless one when
// VELLAMOR_HEADLESS=1 (or a test or tool asks for no display), else the
// build's first. The list is walked once, at the first call.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backend.h"
#include "host_features.h"

namespace vl {
namespace internal {
namespace {

const char kHeadlessName[] = "headless";

struct Tables {
  Backend video;
  AudioBackend audio;
};

// One filled pair of tables per listed backend, in list order. Windows keep
// a pointer to the table that made them, so the tables never move.
Tables* AllTables() {
  static Tables* tables = [] {
    Tables* filled = new Tables[kBackendCount]();
    for (int i = 0; i < kBackendCount; ++i) kBackends[i].create(&filled[i].video, &filled[i].audio);
    return filled;
  }();
  return tables;
}

int IndexOf(const char* name) {
  for (int i = 0; i < kBackendCount; ++i) {
    if (std::strcmp(kBackends[i].name, name) == 0) return i;
  }
  return -1;
}

// -1: not yet decided (read the environment on first use).
int g_active = -1;

int Active() {
  if (g_active < 0) g_active = ChooseBackend(std::getenv("VELLAMOR_BACKEND"), std::getenv("VELLAMOR_HEADLESS"));
  return g_active;
}

}  // namespace

int ChooseBackend(const char* named, const char* headlessSwitch) {
  if (named != nullptr && *named != '\0') {
    const int index = IndexOf(named);
    if (index >= 0) return index;
    std::fprintf(stderr, "vellamor: no backend named \"%s\"; using %s\n", named, kBackends[0].name);
    return 0;
  }
  if (headlessSwitch != nullptr && std::strcmp(headlessSwitch, "1") == 0) {
    return std::max(IndexOf(kHeadlessName), 0);
  }
  return 0;
}

const Backend& ActiveBackend() { return AllTables()[Active()].video; }
const AudioBackend& ActiveAudio() { return AllTables()[Active()].audio; }

void ResetBackends() {
  for (int i = 0; i < kBackendCount; ++i) {
    AllTables()[i].video.Reset();
    AllTables()[i].audio.Reset();
  }
}

}  // namespace internal

void SetHeadless(bool headless) {
  int index = internal::IndexOf(internal::kHeadlessName);
  internal::g_active = headless && index >= 0 ? index : 0;
}

bool IsHeadless() {
  return std::strcmp(internal::kBackends[internal::Active()].name, internal::kHeadlessName) == 0;
}

}  // namespace vl
