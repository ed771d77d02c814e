// Loading generated worlds of 10,000 to 1,000,000 small triangles with the
// game's loader, beside a bare fgets loop over the same file (the floor:
// reading the file's lines and nothing else). Files stay in the page cache.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "app/maze_game.h"
#include "bench/bench_worlds.h"

namespace {

// The folder holding a world of `count` triangles, written on first use.
std::string WorldFolder(int count) {
  static std::map<int, std::string> folders;
  auto found = folders.find(count);
  if (found != folders.end()) return found->second;
  const std::string dir = std::filesystem::absolute("bench-worlds/load_" + std::to_string(count)).string();
  // No texture files: names are registered and looked up, nothing is decoded.
  bench::MakeWorldFolder(dir, bench::WorldFileText(bench::SpreadWorld(count, 200.0f, 12345u), 2), "");
  folders[count] = dir;
  return dir;
}

void Report(benchmark::State& state, int count, const std::string& dir) {
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["file_MB"] =
      static_cast<double>(std::filesystem::file_size(dir + "/data/world.txt")) / 1e6;
}

void BM_LoadWorld(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string dir = WorldFolder(count);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  if (g_game == nullptr) g_game = new MazeGame(25.0f, 1024, 768, 16);
  for (auto _ : state) {
    g_game->ResetTextureList();
    g_game->LoadWorld();
    if (g_triangleCount != count) state.SkipWithError("the world did not load whole");
  }
  std::filesystem::current_path(previous);
  Report(state, count, dir);
}

void BM_ReadLinesFgets(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string dir = WorldFolder(count);
  const std::string path = dir + "/data/world.txt";
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "rb");
    char line[256];
    long lines = 0;
    while (std::fgets(line, sizeof(line), file) != nullptr) ++lines;
    std::fclose(file);
    benchmark::DoNotOptimize(lines);
  }
  Report(state, count, dir);
}

// The floor with the store: the same fgets loop, plus writing every triangle
// into a fresh array of the world's size, as the loader must. Fresh memory
// costs a page fault per 4 KiB on first touch, which virtual machines make
// dear.
void BM_ReadLinesAndStore(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string dir = WorldFolder(count);
  const std::string path = dir + "/data/world.txt";
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "rb");
    Triangle* store = static_cast<Triangle*>(std::malloc(sizeof(Triangle) * static_cast<size_t>(count)));
    char line[256];
    long lines = 0;
    while (std::fgets(line, sizeof(line), file) != nullptr) {
      if ((lines & 3) == 3 && (lines >> 2) < count) std::memset(&store[lines >> 2], line[0], sizeof(Triangle));
      ++lines;
    }
    std::fclose(file);
    benchmark::DoNotOptimize(store[count / 2]);
    std::free(store);
  }
  Report(state, count, dir);
}

BENCHMARK(BM_LoadWorld)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadLinesFgets)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadLinesAndStore)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
