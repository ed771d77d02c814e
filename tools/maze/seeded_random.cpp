// splitmix64: one add and three mixing steps per number.
#include "tools/maze/seeded_random.h"

uint64_t SeededRandom::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double SeededRandom::Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }

int SeededRandom::Below(int bound) { return int(Next() % uint64_t(bound)); }
