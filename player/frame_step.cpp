// One frame: draw and present, then apply the controls and walk.
#include "app/maze_game.h"

int MazeGame::FrameStep() {
  if (g_active && !DrawScene()) return 1;
  if (g_keys[27]) return 1;
  SwapBuffers(g_hDC);
  return 0;
}
