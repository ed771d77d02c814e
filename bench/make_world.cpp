// Writes a generated world file for the memory measurements of the real game.
// Usage: bench_make_world maze|spread COUNT PATH
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_worlds.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_make_world maze|spread COUNT PATH\n");
    return 2;
  }
  const int count = std::atoi(argv[2]);
  const bool maze = std::strcmp(argv[1], "maze") == 0;
  const auto world = maze ? bench::MazeWorld(count, 4242u) : bench::SpreadWorld(count, 200.0f, 12345u);
  bench::WriteText(argv[3], bench::WorldFileText(world, 2));
  return 0;
}
