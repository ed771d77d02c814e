// Loading a world for the tools: the game's own window creation in the
// port's no-display mode, so textures and the world load exactly as in play.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/maze_game.h"
#include "test_controls.h"
#include "tools/tool_commands.h"
#include "world/world_file.h"

int LoadToolWorld(const std::string& dir) {
  vl::SetHeadless(true);
  vl::SetMessageBoxesToStderr(true);
  if (chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "vellamor-tool: cannot enter %s: %s\n", dir.c_str(), std::strerror(errno));
    return 2;
  }
  g_game = new MazeGame(static_cast<float>(g_defaultTimeScale), g_defaultWidth, g_defaultHeight,
                        g_defaultColorBits);
  if (!g_game->CreateGameWindow("Vellamor", g_game->width, g_game->height, g_game->colorBits,
                                false)) {
    std::fprintf(stderr, "vellamor-tool: the game window could not be created\n");
    return 2;
  }
  if (!LastWorldLoadSucceeded()) return 2;
  return 0;
}
