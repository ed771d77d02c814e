// Mouse look: cursor offsets from a fixed home turn and tilt the view.
#include "app/maze_game.h"

POINT CursorHome() {
  // The default size halved, in both window modes.
  POINT home;
  home.x = g_defaultWidth >> 1;
  home.y = g_defaultHeight >> 1;
  return home;
}

void MouseLook() {
  const POINT home = CursorHome();
  const int cx = home.x;
  const int cy = home.y;
  POINT cursor;
  const BOOL found = GetCursorPos(&cursor);
  // The cursor goes home even when it could not be read, so the next pass
  // measures from a known place.
  SetCursorPos(cx, cy);
  if (!found) return;

  const float yawStep = (float)(cx - (int)cursor.x) / 1000.0f;
  const float pitchStep = (float)(cy - (int)cursor.y) / 1000.0f;

  // A change that would reach +-40 is dropped whole rather than clipped.
  const double candidate = (double)g_pitch - (double)pitchStep * 100.0;
  if (candidate < 40.0 && candidate > -40.0) g_pitch = (float)candidate;
  g_heading = (float)((double)g_heading + (double)yawStep * 100.0);
}
