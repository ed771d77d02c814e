// Peak memory of loading a world: the process's resident high-water mark
// before and after LoadWorld on the world file in the working directory,
// without a display (nothing is drawn, no texture is decoded).
// Usage: bench_world_memory  (prints one JSON object)
#include <cstdio>
#include <cstring>

#include "app/maze_game.h"
#include "test_controls.h"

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
  g_game->LoadWorld();
  const long after = StatusKib("VmHWM:");
  std::printf("{\"triangles\": %d, \"peak_before_kib\": %ld, \"peak_after_kib\": %ld}\n",
              g_triangleCount, before, after);
  return 0;
}
