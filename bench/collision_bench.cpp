// The collision pass over generated worlds of 1,000 to 1,000,000 small
// triangles spread over a square of 1,000 units, in nanoseconds per triangle,
// beside a loop that only reads every triangle's three x values (the memory
// floor: the pass must touch each triangle at least that much).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "app/maze_game.h"
#include "bench/bench_worlds.h"

namespace {

std::vector<Triangle>& World(int count) {
  static std::vector<Triangle> world;
  static int made = -1;
  if (made != count) {
    world = bench::SpreadWorld(count, 1000.0f, 777u);
    made = count;
  }
  return world;
}

// The report divides the time per pass by this.
void PerTriangle(benchmark::State& state, int count) {
  state.counters["triangles"] = count;
}

void BM_CheckCollisions(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Triangle>& world = World(count);
  if (g_game == nullptr) g_game = new MazeGame(25.0f, 1024, 768, 16);
  g_triangles = world.data();
  g_triangleCount = count;
  // Standing at the origin, where a few triangles come near.
  g_posX = g_posY = g_posZ = 0.0f;
  for (auto _ : state) {
    g_game->verticalSpeed = 0;
    benchmark::DoNotOptimize(g_game->CheckCollisions());
  }
  g_triangles = nullptr;
  g_triangleCount = 0;
  PerTriangle(state, count);
}

void BM_ReadXValues(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<Triangle>& world = World(count);
  for (auto _ : state) {
    float sum = 0.0f;
    for (const Triangle& t : world) sum += t.vertex[0].x + t.vertex[1].x + t.vertex[2].x;
    benchmark::DoNotOptimize(sum);
  }
  PerTriangle(state, count);
}

BENCHMARK(BM_CheckCollisions)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(BM_ReadXValues)->RangeMultiplier(10)->Range(1000, 1000000);

}  // namespace
