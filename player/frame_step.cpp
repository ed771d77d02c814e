// One frame: draw and present, then apply the controls and walk.
#include <cmath>

#include "app/maze_game.h"
#include "player/game_rules.h"

namespace {

const float kDegreesToRadians = 0.017453292f;
// The rate overlay's key; as an int, since a char index could be negative.
const int kRateOverlayKey = 'F';

// A letter is asked only when its arrow is up, so holding both acts once.
bool Held(int arrow, int letter) { return g_keys[arrow] || KeyStateDown(letter); }

}  // namespace

int MazeGame::FrameStep() {
  // The overlay clears the buffers itself, so it goes first and the scene
  // is drawn over it.
  if (g_rateOverlay) DrawRateOverlay();
  if (g_active && !DrawScene()) return 1;
  if (g_keys[VK_ESCAPE]) return 1;
  SwapBuffers(g_hDC);

  // F toggles once per press; the latch opens again only on release.
  if (g_keys[kRateOverlayKey] && !rateKeyLatch) {
    rateKeyLatch = true;
    g_rateOverlay = g_rateOverlay == 0 ? 1 : 0;
  }
  if (!g_keys[kRateOverlayKey]) rateKeyLatch = false;

  // PgDn drifts along x with the heading from before this frame's turns.
  if (g_keys[VK_NEXT]) {
    const float h = g_heading * kDegreesToRadians;
    g_posX = (float)((double)g_posX - std::sin((double)h) * 0.05 / (double)timeScale);
  }

  // No pushing off while falling.
  if (Held(VK_UP, 'W') && verticalSpeed < 20) speed += 2;
  if (Held(VK_DOWN, 'S') && verticalSpeed < 20) speed -= 2;
  if (Held(VK_LEFT, 'A')) g_heading = 25.0f / timeScale + g_heading;
  if (Held(VK_RIGHT, 'D')) g_heading = g_heading - 25.0f / timeScale;

  if (g_keys[VK_SPACE] && g_onGround) {
    verticalSpeed = -2000;
    ApplyGravity();
  }

  if (g_keys[VK_PRIOR]) g_pitch -= 1.0f;
  if (g_keys[VK_NEXT]) g_pitch += 1.0f;

  if (g_keys[VK_F1]) {
    g_keys[VK_F1] = false;
    DestroyGameWindow();
    fullscreen = !fullscreen;
    if (!CreateGameWindow(title, width, height, colorBits, fullscreen)) return 1;
  }

  if (g_keys[VK_F2]) {
    g_keys[VK_F2] = false;
    g_posY += 5.0f;
  }

  // A wall reverses the walk at full strength: no friction in that frame.
  speed *= g_bounce;
  if (g_bounce == 1) {
    if (speed > 0) {
      --speed;
    } else if (speed < 0) {
      ++speed;
    }
  }
  if (speed > maxSpeed) {
    speed = maxSpeed;
  } else if (speed < -maxSpeed) {
    speed = -maxSpeed;
  }
  if (speed == 0) return 0;

  const float h = g_heading * kDegreesToRadians;
  const double s = speed * 0.08;
  g_posX = (float)((double)g_posX - std::sin((double)h) * s / (double)timeScale);
  g_posZ = (float)((double)g_posZ - std::cos((double)h) * s / (double)timeScale);

  // Forward walking wraps 359 to 0; backward wraps at 1 to 359, so it never
  // comes down to 0.5 or 0.
  if (speed > 0) {
    g_bobAngle = g_bobAngle < 359.0f ? g_bobAngle + 0.5f : 0.0f;
  } else {
    g_bobAngle = g_bobAngle > 1.0f ? g_bobAngle - 0.5f : 359.0f;
  }
  g_bobOffset = (float)(std::sin((double)(g_bobAngle * kDegreesToRadians)) / 20.0);
  return 0;
}
