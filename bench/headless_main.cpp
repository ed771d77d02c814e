// The entry point of every benchmark program that needs no display: the port
// runs without one, so a box the game raises on the way prints instead.
#include <benchmark/benchmark.h>

#include "core/test_controls.h"

int main(int argc, char** argv) {
  vl::SetHeadless(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
