// The background loop: a low drone of a few sines under slowly breathing
// filtered noise. Every part repeats a whole number of times per loop, and
// the noise filters run round the loop twice, so the last sample leads into
// the first as smoothly as any two neighbours do.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gen_data/gen_data.h"

namespace gen {
namespace {

const double kPi = 3.14159265358979323846;
const int kRate = 22050;
const int kSeconds = 6;
const int kSamples = kRate * kSeconds;
const double kPeak = 9000;  // about a quarter of full scale: it plays under everything

// A sine that makes `cycles` whole turns per loop; the phase is reduced
// exactly before the sine so long loops lose no precision.
double LoopSine(long long cycles, int n, double phase) {
  const long long turn = (cycles * n) % kSamples;
  return std::sin(2 * kPi * (double(turn) / kSamples + phase));
}

// Noise through two one-pole low-pass stages, run twice round the loop so
// the filter state at the start is the state at the end.
std::vector<double> LoopedNoise(uint64_t seed, double cutoffHz) {
  SeededRandom rng(seed);
  std::vector<double> white(kSamples);
  for (double& w : white) w = rng.Unit() * 2 - 1;
  const double a = std::exp(-2 * kPi * cutoffHz / kRate);
  std::vector<double> out(kSamples);
  double s1 = 0, s2 = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (int n = 0; n < kSamples; ++n) {
      s1 = a * s1 + (1 - a) * white[n];
      s2 = a * s2 + (1 - a) * s1;
      out[n] = s2;
    }
  }
  return out;
}

void PutTag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

OutputFile MakeAmbientLoop() {
  const std::vector<double> wind = LoopedNoise(0xA1B1E47, 320);
  const std::vector<double> hiss = LoopedNoise(0x51FF, 2400);
  std::vector<double> mix(kSamples);
  for (int n = 0; n < kSamples; ++n) {
    // Drone: A1, E2 and A2 (55, 82.5 and 110 Hz: 330, 495 and 660 turns in 6 s),
    // with a slight beat from a partner 1/6 Hz above the root.
    double drone = 0.50 * LoopSine(330, n, 0.0) + 0.32 * LoopSine(331, n, 0.25) +
                   0.22 * LoopSine(495, n, 0.1) + 0.12 * LoopSine(660, n, 0.6);
    drone *= 0.8 + 0.2 * LoopSine(1, n, 0.0);
    // The wind swells twice per loop, the hiss three times, out of step.
    const double swell = 0.55 + 0.45 * LoopSine(2, n, 0.75);
    const double shimmer = 0.5 + 0.5 * LoopSine(3, n, 0.4);
    mix[n] = drone + 7.0 * wind[n] * swell + 0.6 * hiss[n] * shimmer;
  }
  double peak = 0;
  for (double m : mix) peak = std::max(peak, std::fabs(m));
  const double gain = kPeak / peak;

  Bytes pcm;
  pcm.reserve(size_t(kSamples) * 2);
  for (double m : mix) Put16(pcm, uint32_t(uint16_t(int16_t(std::lround(m * gain)))));

  Bytes out;
  PutTag(out, "RIFF");
  Put32(out, uint32_t(36 + pcm.size()));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);  // bytes per second
  Put16(out, 2);          // bytes per sample frame
  Put16(out, 16);         // bits per sample
  PutTag(out, "data");
  Put32(out, uint32_t(pcm.size()));
  out.insert(out.end(), pcm.begin(), pcm.end());
  return {"data/sounds/Sottofondo.wav", out};
}

}  // namespace gen
