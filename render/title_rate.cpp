// The frame rate in the window title, once a second.
#include <cstdio>

#include "app/maze_game.h"

void UpdateTitleRate() {
  const DWORD now = GetTickCount();
  g_titleFrames = g_titleFrames + 1.0f;
  // Whole milliseconds, unsigned: seconds held in a float lose their
  // fractions after days of uptime, and the difference survives the wrap of
  // the tick count at 49.7 days. Strictly more than a second; the new
  // interval starts at this call.
  if ((uint32_t)(now - g_titleLastTime) > 1000u) {
    g_titleLastTime = now;
    std::snprintf(g_titleText, sizeof(g_titleText), "FPS: %d", (int)g_titleFrames);
    SetWindowTextA(g_hWnd, g_titleText);
    g_titleFrames = 0.0f;
  }
}
