// Reading a sound file's RIFF WAVE bytes into samples a backend can play:
// PCM of 8, 16, 24 or 32 bits and 32-bit float, as sndPlaySoundA plays them.
#ifndef VELLAMOR_PLATFORM_WAVE_FILE_H
#define VELLAMOR_PLATFORM_WAVE_FILE_H

#include <cstdint>
#include <vector>

#include "backend.h"

namespace vl {
namespace internal {

// False for anything but a wave of those formats; 24-bit samples come back
// as 32-bit ones, and a data chunk cut short keeps its whole frames.
bool ReadWave(const std::vector<uint8_t>& file, Wave* wave);

}  // namespace internal
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_WAVE_FILE_H
