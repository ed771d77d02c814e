// The game window: class, display mode, window, GL context, and teardown.
#include "app/maze_game.h"

int MazeGame::OpenWindow(const char* title_) {
  if (!CreateGameWindow(title_, width, height, colorBits, fullscreen)) return 0;
  title = title_;
  return 1;
}

int MazeGame::CreateGameWindow(const char*, int, int, int, bool) { return 0; }
void MazeGame::DestroyGameWindow() {}
