// vellamor-tool world: what the game reads from a world folder, line by line,
// so a world author can check a file without walking through it.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/maze_game.h"
#include "tools/commands/tool_args.h"
#include "tools/commands/tool_commands.h"

// "%.9g", with a NaN's sign shown as glibc shows it; other C libraries
// print every NaN alike, and the dump must read the same everywhere.
static void PrintNumber(float value) {
  if (std::isnan(value)) {
    std::printf(std::signbit(value) ? " -nan" : " nan");
  } else {
    std::printf(" %.9g", value);
  }
}

int RunWorldCommand(int argc, char** argv) {
  std::vector<const char*> positional;
  const int parsed = ParseCommandWords(argc, argv, "world", 1, &positional);
  if (parsed >= 0) return parsed;
  int status = LoadToolWorld(positional[0]);
  if (status != 0) return status;

  std::printf("triangles %d\n", static_cast<int>(g_triangleCount));
  std::printf("finish %d\n", static_cast<int>(g_game->finishTexture));
  int position = 0;
  for (TextureNode* node = g_textureHead; node != nullptr; node = node->next) {
    std::printf("texture %d %s\n", position++, node->fileName[0] ? node->fileName : "\"\"");
  }
  for (int i = 0; i < g_triangleCount; ++i) {
    const Triangle& triangle = g_triangles[i];
    std::printf("triangle %d %d", i, static_cast<int>(triangle.texture));
    for (const Vertex& corner : triangle.vertex) {
      for (float value : {corner.x, corner.y, corner.z, corner.u, corner.v}) PrintNumber(value);
    }
    std::printf("\n");
  }
  return FinishStandardOutput("world");
}
