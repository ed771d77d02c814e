// The backend chosen by name from the build's list, and the waves the core
// reads for the audio table, with no backend library in sight.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/backend.h"
#include "core/wave_file.h"

namespace {

using vl::internal::Wave;

// Looks a backend up by exact, case-sensitive name; -1 means that the build's list does not have
// it.
int IndexOf(const std::string& name) {
  for (int i = 0; i < vl::internal::kBackendCount; ++i) {
    if (name == vl::internal::kBackends[i].name) return i;
  }
  return -1;
}

TEST(BackendChoice, TheNamedBackendElseTheNoDisplaySwitchElseTheFirst) {
  // Both must be in the build, or a chosen name missing from the list would turn the expected
  // index into -1.
  ASSERT_GE(IndexOf("sdl"), 0);
  ASSERT_GE(IndexOf("headless"), 0);
  EXPECT_EQ(vl::internal::kBackends[0].name, std::string("sdl"));
  // A null pointer stands for a setting that was not given.
  struct Case {
    const char* named;
    const char* headlessSwitch;
    const char* chosen;
    const char* message;
  };
  // An empty name counts as none, and a switch of "0" as off. An unknown name falls back to the
  // first backend even with the switch on, as the "web" row shows, and names are matched with
  // their case.
  const Case cases[] = {
      {nullptr, nullptr, "sdl", ""},
      {"", nullptr, "sdl", ""},
      {nullptr, "1", "headless", ""},
      {nullptr, "0", "sdl", ""},
      {"headless", nullptr, "headless", ""},
      {"sdl", "1", "sdl", ""},  // the name wins over the switch
      {"SDL", nullptr, "sdl", "vellamor: no backend named \"SDL\"; using sdl\n"},
      {"web", "1", "sdl", "vellamor: no backend named \"web\"; using sdl\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    const int index = vl::internal::ChooseBackend(c.named, c.headlessSwitch);
    // Rows with an empty message also require that nothing at all is printed.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(index, IndexOf(c.chosen)) << (c.named ? c.named : "(none)");
  }
}

// Writes the low byte first, as RIFF files need: 44100 is 0xAC44, so four bytes come out as 44 AC
// 00 00.
void Put(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The id must have four characters. An odd body gets a padding byte that the size field does not
// count: the three-byte LIST body is announced as 3 and takes up 4.
void Chunk(std::vector<uint8_t>* out, const char* id, const std::vector<uint8_t>& body) {
  out->insert(out->end(), id, id + 4);
  Put(out, static_cast<uint32_t>(body.size()), 4);
  out->insert(out->end(), body.begin(), body.end());
  if (body.size() % 2 == 1) out->push_back(0);
}

// Builds the body of a format chunk: 16 bytes in the plain form, 40 in the extensible one. The
// derived fields follow from the arguments: 44100 Hz, 2 channels and 16 bits give 176400 bytes a
// second and 4 bytes a frame.
std::vector<uint8_t> Format(int tag, int channels, int rate, int bits, int extensibleTag = 0) {
  std::vector<uint8_t> fmt;
  Put(&fmt, static_cast<uint32_t>(tag), 2);
  Put(&fmt, static_cast<uint32_t>(channels), 2);
  Put(&fmt, static_cast<uint32_t>(rate), 4);
  Put(&fmt, static_cast<uint32_t>(rate * channels * bits / 8), 4);
  Put(&fmt, static_cast<uint32_t>(channels * bits / 8), 2);
  Put(&fmt, static_cast<uint32_t>(bits), 2);
  if (extensibleTag != 0) {
    // 22 is the number of bytes that follow: 2 for the valid bits, 4 for the channel mask and 16
    // for the sub-format, whose first two bytes hold the real tag.
    Put(&fmt, 22, 2);
    Put(&fmt, static_cast<uint32_t>(bits), 2);
    Put(&fmt, 0, 4);
    Put(&fmt, static_cast<uint32_t>(extensibleTag), 2);
    fmt.resize(fmt.size() + 14, 0);  // the rest of the sub-format's GUID
  }
  return fmt;
}

// Wraps the chunks in the order given, which lets a test put them in the wrong one. The outer size
// covers "WAVE" and the chunks, so it is the file's length less 8.
std::vector<uint8_t> File(const std::vector<std::pair<const char*, std::vector<uint8_t>>>& chunks) {
  std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
  for (const auto& c : chunks) Chunk(&body, c.first, c.second);
  std::vector<uint8_t> file = {'R', 'I', 'F', 'F'};
  Put(&file, static_cast<uint32_t>(body.size()), 4);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

TEST(WaveFile, ReadsPcmAndFloatSamplesOfEveryWidthTheGameMayShip) {
  struct Case {
    const char* what;
    std::vector<uint8_t> fmt;
    std::vector<uint8_t> data;
    Wave::Sample sample;
    std::vector<uint8_t> samples;
  };
  // A 24-bit sample moves to the upper three bytes of a 32-bit one, so a zero comes first in
  // little-endian order and the relative loudness is kept. With 4 bytes to a frame, 7 bytes of
  // data hold one whole frame and the other 3 are dropped.
  const Case cases[] = {
      {"8-bit mono", Format(1, 1, 11025, 8), {0x80, 0x90, 0x70}, Wave::Sample::kU8, {0x80, 0x90, 0x70}},
      {"16-bit stereo", Format(1, 2, 44100, 16), {1, 2, 3, 4}, Wave::Sample::kS16, {1, 2, 3, 4}},
      {"24-bit widened to 32", Format(1, 1, 48000, 24), {0x11, 0x22, 0x33, 0xAA, 0xBB, 0xCC},
       Wave::Sample::kS32, {0, 0x11, 0x22, 0x33, 0, 0xAA, 0xBB, 0xCC}},
      {"32-bit float", Format(3, 1, 8000, 32), {0, 0, 0x80, 0x3F}, Wave::Sample::kF32, {0, 0, 0x80, 0x3F}},
      {"extensible PCM", Format(0xFFFE, 2, 44100, 16, 1), {5, 6, 7, 8}, Wave::Sample::kS16, {5, 6, 7, 8}},
      {"a cut frame is dropped", Format(1, 2, 44100, 16), {1, 2, 3, 4, 5, 6, 7}, Wave::Sample::kS16,
       {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    Wave wave;
    // The LIST chunk in between has an odd length, so the reader finds the data only if it skips
    // both an unknown chunk and its padding byte.
    ASSERT_TRUE(vl::internal::ReadWave(File({{"fmt ", c.fmt}, {"LIST", {1, 2, 3}}, {"data", c.data}}), &wave))
        << c.what;
    EXPECT_EQ(wave.sample, c.sample) << c.what;
    EXPECT_EQ(wave.data, c.samples) << c.what;
  }
  Wave wave;
  ASSERT_TRUE(vl::internal::ReadWave(File({{"fmt ", Format(1, 2, 22050, 16)}, {"data", {1, 2, 3, 4}}}), &wave));
  EXPECT_EQ(wave.channels, 2);
  EXPECT_EQ(wave.samplesPerSecond, 22050);
}

TEST(WaveFile, RefusesWhatItCannotPlay) {
  // A valid format, reused so that the rows built on it have only the fault they are named for.
  const std::vector<uint8_t> pcm = Format(1, 1, 8000, 16);
  std::vector<uint8_t> truncated = File({{"fmt ", pcm}, {"data", {1, 2}}});
  // The RIFF header takes 12 bytes and the chunk header 8, so the format body runs from byte 20 to
  // 36 and the cut leaves 10 of its 16 bytes.
  truncated.resize(30);  // inside the format chunk
  // Each entry is a label and a whole file that ReadWave must refuse by returning false. Some are
  // broken containers, others are well formed but hold a format without support.
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"no data chunk", File({{"fmt ", pcm}})},
      {"data before its format", File({{"data", {1, 2}}, {"fmt ", pcm}})},
      {"ADPCM", File({{"fmt ", Format(2, 1, 8000, 4)}, {"data", {1, 2}}})},
      {"12-bit PCM", File({{"fmt ", Format(1, 1, 8000, 12)}, {"data", {1, 2}}})},
      {"no channels", File({{"fmt ", Format(1, 0, 8000, 16)}, {"data", {1, 2}}})},
      {"no rate", File({{"fmt ", Format(1, 1, 0, 16)}, {"data", {1, 2}}})},
      {"cut inside the format", truncated},
  };
  for (const auto& c : cases) {
    Wave wave;
    EXPECT_FALSE(vl::internal::ReadWave(c.second, &wave)) << c.first;
  }
}

}  // namespace
