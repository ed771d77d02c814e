// The port's sndPlaySoundA: finding the file as Windows would, the flags the
// game passes, quiet failure, and a real loop through SDL's file-writing driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"
#include "core/test_controls.h"
#include "win32_api.h"

namespace {

const UINT kGameFlags = SND_ASYNC | SND_LOOP | SND_NOSTOP | SND_FILENAME;
const UINT kReplaceLoop = SND_ASYNC | SND_LOOP | SND_FILENAME;

void Put16(std::string* out, unsigned value) {
  out->push_back(static_cast<char>(value & 0xff));
  out->push_back(static_cast<char>((value >> 8) & 0xff));
}

void Put32(std::string* out, uint32_t value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

// A PCM WAV file around the given sample bytes.
std::string Wav(int channels, int rate, int bits, const std::string& samples) {
  std::string out = "RIFF";
  Put32(&out, static_cast<uint32_t>(36 + samples.size()));
  out += "WAVEfmt ";
  Put32(&out, 16);
  Put16(&out, 1);
  Put16(&out, static_cast<unsigned>(channels));
  Put32(&out, static_cast<uint32_t>(rate));
  Put32(&out, static_cast<uint32_t>(rate * channels * bits / 8));
  Put16(&out, static_cast<unsigned>(channels * bits / 8));
  Put16(&out, static_cast<unsigned>(bits));
  out += "data";
  Put32(&out, static_cast<uint32_t>(samples.size()));
  return out + samples;
}

// Stereo 16-bit frames whose every sample differs from its neighbours, so a
// gap or a jump anywhere in the output shows.
std::string Ramp(int frames) {
  std::string samples;
  for (int i = 0; i < frames; ++i) {
    Put16(&samples, static_cast<unsigned>(100 + i * 7));
    Put16(&samples, static_cast<unsigned>(30000 - i * 5));
  }
  return samples;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    dir_ = vt::MakeScratchDir(std::string("sound_") +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { vt::ResetGameState(); }

  void Write(const std::string& relative, const std::string& bytes) {
    vt::WriteFile(dir_ + "/" + relative, bytes);
  }

  std::string dir_;
};

TEST_F(SoundTest, FindsTheFileIgnoringCaseComponentByComponent) {
  const std::string wav = Wav(2, 44100, 16, Ramp(64));
  Write("exact/Data/Sounds/Loop.wav", wav);
  Write("lower/data/sounds/LOOP.WAV", wav);
  Write("both/Data/x.wav", wav);
  Write("both/data/x.wav", wav);
  Write("filefolder/data", wav);
  Write("filefolder/DATA/x.wav", wav);
  vt::ScopedChdir in(dir_);

  struct Case {
    const char* request;
    const char* resolved;  // empty: not found
  } cases[] = {
      {"exact/Data/Sounds/Loop.wav", "exact/Data/Sounds/Loop.wav"},
      {"lower/Data/Sounds/Loop.wav", "lower/data/sounds/LOOP.WAV"},
      {"lower\\DATA\\Sounds\\loop.wav", "lower/data/sounds/LOOP.WAV"},
      {"both/data/x.wav", "both/data/x.wav"},  // the exact name wins
      {"both/DATA/x.wav", "both/Data/x.wav"},  // else the first in byte order
      {"filefolder/data/x.wav", "filefolder/DATA/x.wav"},  // a file is no folder
      {"lower/Data/Sounds/Missing.wav", ""},
      {"nowhere/Data/Sounds/Loop.wav", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const bool found = c.resolved[0] != '\0';
    EXPECT_EQ(sndPlaySoundA(c.request, kReplaceLoop), found ? TRUE : FALSE);
    const vl::SoundRequest request = vl::LastSoundRequest();
    EXPECT_TRUE(request.made);
    EXPECT_EQ(request.name, c.request);
    EXPECT_EQ(request.resolved, c.resolved);
    EXPECT_EQ(request.flags, kReplaceLoop);
    EXPECT_EQ(request.playing, found);
  }
}

TEST_F(SoundTest, NoStopLeavesARunningLoopAlone) {
  Write("data/sounds/first.wav", Wav(2, 44100, 16, Ramp(64)));
  Write("data/sounds/second.wav", Wav(1, 22050, 8, std::string(32, '\x80')));
  vt::ScopedChdir in(dir_);

  EXPECT_FALSE(vl::LastSoundRequest().made);
  ASSERT_EQ(sndPlaySoundA("Data/Sounds/First.wav", kGameFlags), TRUE);
  EXPECT_TRUE(vl::LastSoundRequest().playing);

  // The game starts its sound again after every window re-creation.
  EXPECT_EQ(sndPlaySoundA("Data/Sounds/Second.wav", kGameFlags), FALSE);
  EXPECT_TRUE(vl::LastSoundRequest().playing);

  EXPECT_EQ(sndPlaySoundA(nullptr, 0), TRUE);
  EXPECT_FALSE(vl::LastSoundRequest().playing);
  EXPECT_EQ(sndPlaySoundA("Data/Sounds/Second.wav", kGameFlags), TRUE);
  EXPECT_TRUE(vl::LastSoundRequest().playing);
}

TEST_F(SoundTest, UnplayableFilesFailQuietly) {
  const std::string good = Wav(2, 44100, 16, Ramp(64));
  Write("data/sounds/garbage.wav", "this is not a wave file at all");
  Write("data/sounds/truncated.wav", good.substr(0, 30));
  Write("data/sounds/folder.wav/inside", "");
  Write("data/sounds/good.wav", good);
  vl::SetHeadless(false);  // the device path too: no card here must stay silent
  vt::ScopedChdir in(dir_);

  for (const char* name : {"Data/Sounds/Missing.wav", "Data/Sounds/Garbage.wav",
                           "Data/Sounds/Truncated.wav", "Data/Sounds/Folder.wav"}) {
    for (bool headless : {true, false}) {
      SCOPED_TRACE(std::string(name) + (headless ? " headless" : " device"));
      vl::SetHeadless(headless);
      testing::internal::CaptureStderr();
      testing::internal::CaptureStdout();
      EXPECT_EQ(sndPlaySoundA(name, kGameFlags), FALSE);
      EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
      EXPECT_FALSE(vl::LastSoundRequest().playing);
    }
  }
  // Whether a device exists depends on the machine; either way nothing is said.
  testing::internal::CaptureStderr();
  sndPlaySoundA("Data/Sounds/Good.wav", kGameFlags);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// SDL's "disk" driver writes what the callback produces to a file, so the
// loop can be checked sample by sample without a sound card.
class SoundDeviceTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    output_ = dir_ + "/device.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    vl::SetHeadless(false);
  }
  void TearDown() override {
    SoundTest::TearDown();  // closes the device, flushing the file
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }

  // Polls a condition with a generous limit; the driver runs in real time.
  template <typename Condition>
  static bool WaitFor(Condition condition) {
    for (int i = 0; i < 400 && !condition(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
  }

  std::string output_;
};

TEST_F(SoundDeviceTest, LoopRepeatsTheSamplesWithoutAGap) {
  const std::string samples = Ramp(300);
  Write("data/sounds/loop.wav", Wav(2, 44100, 16, samples));
  vt::ScopedChdir in(dir_);

  // The driver may write a buffer of silence before the first callback; the
  // sound itself starts at the first non-zero byte (the ramp has no zeros).
  auto soundStart = [](const std::string& written) {
    const size_t start = written.find_first_not_of('\0');
    return start == std::string::npos ? written.size() : start;
  };
  ASSERT_EQ(sndPlaySoundA("Data/Sounds/Loop.wav", kGameFlags), TRUE);
  ASSERT_TRUE(WaitFor([&] {
    const std::string written = vt::ReadFile(output_);
    return written.size() - soundStart(written) > 4 * samples.size();
  }));
  EXPECT_TRUE(vl::LastSoundRequest().playing);
  EXPECT_EQ(sndPlaySoundA("Data/Sounds/Loop.wav", kGameFlags), FALSE);
  vt::ResetGameState();

  const std::string written = vt::ReadFile(output_);
  const size_t start = soundStart(written);
  size_t same = 0;
  while (start + same < written.size() &&
         written[start + same] == samples[same % samples.size()]) {
    ++same;
  }
  EXPECT_GE(same, 4 * samples.size()) << "the output leaves the loop at byte " << same;
}

TEST_F(SoundDeviceTest, OneShotsEndAndOtherFormatsAreConverted) {
  Write("data/sounds/short.wav", Wav(2, 44100, 16, Ramp(441)));  // 10 ms
  Write("data/sounds/mono8.wav", Wav(1, 22050, 8, std::string(2205, '\x90')));
  vt::ScopedChdir in(dir_);

  ASSERT_EQ(sndPlaySoundA("data/sounds/short.wav", SND_ASYNC | SND_FILENAME), TRUE);
  EXPECT_TRUE(WaitFor([] { return !vl::LastSoundRequest().playing; }));
  // Once the one-shot is over, SND_NOSTOP has nothing to protect.
  EXPECT_EQ(sndPlaySoundA("data/sounds/mono8.wav", kGameFlags), TRUE);
  EXPECT_TRUE(vl::LastSoundRequest().playing);
  // A synchronous sound has finished when the call returns.
  EXPECT_EQ(sndPlaySoundA("data/sounds/short.wav", SND_SYNC | SND_FILENAME), TRUE);
  EXPECT_FALSE(vl::LastSoundRequest().playing);
}

}  // namespace
