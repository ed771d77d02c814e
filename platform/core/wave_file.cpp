// RIFF WAVE files: chunks of a four-letter id and a little-endian length,
// padded to even lengths; "fmt " describes the samples that "data" holds.
#include "wave_file.h"

#include <algorithm>
#include <cstring>

namespace vl {
namespace internal {
namespace {

const uint16_t kPcm = 1;
const uint16_t kFloat = 3;
const uint16_t kExtensible = 0xFFFE;  // the real tag is the sub-format's first two bytes

// Goes from the last byte down, so the host's byte order does not matter: 44 AC 00 00 gives
// 0xAC44, 44100. It checks no bounds, and 32 bits hold at most four bytes.
uint32_t Le(const uint8_t* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// 24-bit PCM reports kS32 because ReadWave widens those samples when it copies them.
bool SampleOf(uint16_t tag, int bits, Wave::Sample* sample) {
  if (tag == kPcm && bits == 8) *sample = Wave::Sample::kU8;
  else if (tag == kPcm && bits == 16) *sample = Wave::Sample::kS16;
  else if (tag == kPcm && (bits == 24 || bits == 32)) *sample = Wave::Sample::kS32;
  else if (tag == kFloat && bits == 32) *sample = Wave::Sample::kF32;
  else return false;
  return true;
}

}  // namespace

// Fields of wave are filled as chunks are read, so after false it may be half written and must not
// be played.
bool ReadWave(const std::vector<uint8_t>& file, Wave* wave) {
  const size_t size = file.size();
  const uint8_t* bytes = file.data();
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    return false;
  }
  bool haveFormat = false;
  int bits = 0;
  size_t at = 12;
  while (at + 8 <= size) {
    const uint8_t* id = bytes + at;
    const size_t length = Le(bytes + at + 4, 4);
    const size_t body = at + 8;
    // A length may claim more than the file holds; the loop condition keeps body within size, so
    // the subtraction cannot wrap.
    const size_t available = std::min(length, size - body);
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (available < 16) return false;
      uint16_t tag = static_cast<uint16_t>(Le(bytes + body, 2));
      wave->channels = static_cast<int>(Le(bytes + body + 2, 2));
      wave->samplesPerSecond = static_cast<int>(Le(bytes + body + 4, 4));
      bits = static_cast<int>(Le(bytes + body + 14, 2));
      if (tag == kExtensible) {
        // The sub-format starts 24 bytes into the chunk, and its first two bytes are needed.
        if (available < 26) return false;
        tag = static_cast<uint16_t>(Le(bytes + body + 24, 2));
      }
      if (wave->channels < 1 || wave->samplesPerSecond <= 0) return false;
      if (!SampleOf(tag, bits, &wave->sample)) return false;
      haveFormat = true;
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (!haveFormat) return false;
      // Never zero, since the format checks leave at least 8 bits and one channel. For 24-bit
      // stereo it is 6, so 1000 bytes give 166 frames and the last 4 bytes are dropped.
      const size_t inFrame = static_cast<size_t>(bits / 8) * static_cast<size_t>(wave->channels);
      const size_t frames = available / inFrame;
      const uint8_t* from = bytes + body;
      if (bits == 24) {
        // Widened to 32 bits: the sample in the top three bytes.
        wave->data.assign(frames * static_cast<size_t>(wave->channels) * 4, 0);
        for (size_t i = 0; i < frames * static_cast<size_t>(wave->channels); ++i) {
          // Byte 0 stays zero as the lowest one, so 0x123456 becomes 0x12345600 and keeps its sign
          // and relative loudness.
          std::memcpy(&wave->data[i * 4 + 1], from + i * 3, 3);
        }
      } else {
        wave->data.assign(from, from + frames * inFrame);
      }
      return true;
    }
    // An odd length is followed by a pad byte it does not count: a body at 20 of length 5 puts the
    // next chunk at 26.
    at = body + length + (length & 1);
  }
  return false;
}

}  // namespace internal
}  // namespace vl
