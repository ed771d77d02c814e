// The frame pacing's busy-wait must really spend its iterations: the time per
// call should grow in proportion to the wait count (see the per-item rate).
#include <benchmark/benchmark.h>

#include "app/frame_pacing.h"

static void BM_BusyWait(benchmark::State& state) {
  const int32_t count = static_cast<int32_t>(state.range(0));
  for (auto _ : state) BusyWait(count);
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}
BENCHMARK(BM_BusyWait)->RangeMultiplier(4)->Range(1000, 256000)->Complexity(benchmark::oN);
