// A small deterministic generator (splitmix64) for everything made from a
// seed: no library's distribution or seeding can change the output, so one
// seed gives the same bytes on every system.
#ifndef VELLAMOR_TOOLS_SEEDED_RANDOM_H
#define VELLAMOR_TOOLS_SEEDED_RANDOM_H

#include <cstdint>

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  double Unit();         // [0, 1)
  int Below(int bound);  // [0, bound)

 private:
  uint64_t state_;
};

#endif  // VELLAMOR_TOOLS_SEEDED_RANDOM_H
