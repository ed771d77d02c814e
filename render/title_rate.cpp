// The frame rate in the window title, once a second.
#include <cstdio>

#include "app/maze_game.h"

void UpdateTitleRate() {
  const DWORD ticks = GetTickCount();
  const float now = (float)((double)ticks * 0.001);
  g_titleFrames = g_titleFrames + 1.0f;
  // Strictly more than a second; the new interval starts at this call.
  if (now - g_titleLastTime > 1.0) {
    g_titleLastTime = now;
    std::snprintf(g_titleText, sizeof(g_titleText), "FPS: %d", (int)g_titleFrames);
    SetWindowTextA(g_hWnd, g_titleText);
    g_titleFrames = 0.0f;
  }
}
