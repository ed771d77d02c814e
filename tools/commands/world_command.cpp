// vellamor-tool world: what the game reads from a world folder, line by line,
// so a world author can check a file without walking through it.
#include <cmath>
#include <cstdio>
#include <cstring>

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

static void PrintWorldUsage(FILE* out) {
  std::fprintf(out,
               "usage: vellamor-tool world DIR\n"
               "\n"
               "Loads DIR/data/world.txt and its textures under DIR/data/textures/ exactly\n"
               "as the game does and prints what it read:\n"
               "  triangles N\n"
               "  finish F                      registry position of FINISH.BMP\n"
               "  texture POS NAME              one per registry entry (\"\" for an empty name)\n"
               "  triangle I TEX x0 y0 z0 u0 v0 x1 y1 z1 u1 v1 x2 y2 z2 u2 v2\n"
               "Floats are printed as %%.9g of the stored values; TEX is -1 for none.\n"
               "Message boxes go to stderr as 'CAPTION: TEXT'.\n"
               "Exit status: 0 when the world was read and printed, 2 otherwise.\n");
}

int RunWorldCommand(int argc, char** argv) {
  if (argc == 2 && IsHelpOption(argv[1])) {
    PrintWorldUsage(stdout);
    return 0;
  }
  if (argc != 2) {
    PrintWorldUsage(stderr);
    return 2;
  }
  int status = LoadToolWorld(argv[1]);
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
