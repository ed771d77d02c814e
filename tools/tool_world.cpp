// Loading a world for the tools: the game's own scene set-up in a context no
// one sees, so textures and the world load exactly as in play.
#include <cstdio>

#include "app/maze_game.h"
#include "tools/host/tool_host.h"
#include "tools/tool_commands.h"
#include "world/world_file.h"

int LoadToolWorld(const std::string& dir) {
  return LoadToolWorld(dir, g_defaultWidth, g_defaultHeight);
}

int LoadToolWorld(const std::string& dir, int width, int height) {
  toolhost::Start();
  // The load then uses paths from inside DIR, so a caller's own relative paths must be resolved
  // before this call.
  if (!toolhost::EnterFolder(dir.c_str())) return 2;
  // The game gets the default size even when another is asked for; only the context below takes
  // `width` and `height`.
  g_game = new MazeGame(static_cast<float>(g_defaultTimeScale), g_defaultWidth, g_defaultHeight,
                        g_defaultColorBits);
  if (!toolhost::OpenSceneContext(g_game, width, height)) {
    std::fprintf(stderr, "vellamor-tool: the game window could not be created\n");
    return 2;
  }
  // An open context does not prove the world was read, so that is asked separately.
  if (!LastWorldLoadSucceeded()) return 2;
  return 0;
}
