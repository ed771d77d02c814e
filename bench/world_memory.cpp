// Peak memory and time of loading a world: the process's resident high-water
// mark before and after LoadWorld on the world file in the working directory,
// and the load's wall time, without a display (nothing is drawn, no texture
// is decoded).
// Usage: bench_world_memory  (prints one JSON object)
#include <chrono>
#include <cstdio>
#include <cstring>

#include "app/maze_game.h"
#include "core/test_controls.h"

namespace {

long StatusKib(const char* field) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long value = -1;
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof(line), status) != nullptr) {
    if (std::strncmp(line, field, length) == 0) std::sscanf(line + length, " %ld", &value);
  }
  std::fclose(status);
  return value;
}

}  // namespace

int main() {
  vl::SetHeadless(true);
  g_game = new MazeGame(25.0f, 1024, 768, 16);
  g_game->ResetTextureList();
  const long before = StatusKib("VmHWM:");
  const auto start = std::chrono::steady_clock::now();
  g_game->LoadWorld();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const long after = StatusKib("VmHWM:");
  std::printf("{\"triangles\": %d, \"peak_before_kib\": %ld, \"peak_after_kib\": %ld, "
              "\"load_seconds\": %.3f}\n",
              g_triangleCount, before, after, took.count());
  return 0;
}
