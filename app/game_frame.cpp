// One frame of the main loop, in the order the rest of the game relies on:
// mouse look first, the frame step (which draws) last.
#include "app/game_frame.h"

#include "app/maze_game.h"

int RunFrame(FramePacing* pacing) {
  MouseLook();
  if (g_rateFrames == 6) MeasureFrameRate(pacing, timeGetTime());
  g_rateFrames++;
  UpdateTitleRate();
  g_game->CheckCollisions();
  g_game->ApplyGravity();
  const int result = g_game->FrameStep();
  FrameSawKeys();
  return result;
}
