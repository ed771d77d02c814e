// Collision against the world's triangle boxes, gravity and the finish test.
#include "app/maze_game.h"

namespace {

// The player's footprint and bands are tuned as single-precision values; they
// are compared widened, so 0.12 here is 0.11999999731779099.
const double kMargin = 0.12f;
const double kBand = 0.1f;
const double kStepTop = 0.5;
const int32_t kWalkingLift = -20;
const int32_t kUpwardLimit = -1;
// A pass drops at most 0.1, half the ground band, so every fall meets the
// floor it reaches; falls shorter than about 8 units never get this fast.
const int32_t kFallLimit = 1000;

bool Down(int virtKey) { return (GetKeyState(virtKey) & 0x80) != 0; }

// Up, Down, S, W in this order; the asking stops at the first key down.
bool WalkKeyHeld() { return g_keys[38] || g_keys[40] || Down(83) || Down(87); }

}  // namespace

double MazeGame::MaxValue(const double* values, int count) {
  double result = values[0];
  for (int i = 1; i < count; ++i) {
    if (values[i] > result) result = values[i];
  }
  return result;
}

double MazeGame::MinValue(const double* values, int count) {
  double result = values[0];
  for (int i = 1; i < count; ++i) {
    if (values[i] < result) result = values[i];
  }
  return result;
}

int MazeGame::CheckCollisions() {
  // Upward speed never outlives a pass: a jump acts only through the
  // immediate gravity step of the frame in which it starts.
  if (verticalSpeed < kUpwardLimit) verticalSpeed = kUpwardLimit;
  g_bounce = 1;
  g_onGround = 0;

  double d[3];
  for (int32_t i = 0; i < g_triangleCount; ++i) {
    const Triangle& triangle = g_triangles[i];
    // The differences are taken in double from the two floats.
    for (int j = 0; j < 3; ++j) d[j] = (double)triangle.vertex[j].x - (double)g_posX;
    if (!(MinValue(d, 3) <= kMargin && MaxValue(d, 3) >= -kMargin)) continue;
    for (int j = 0; j < 3; ++j) d[j] = (double)triangle.vertex[j].z - (double)g_posZ;
    if (!(MinValue(d, 3) <= kMargin && MaxValue(d, 3) >= -kMargin)) continue;
    for (int j = 0; j < 3; ++j) d[j] = (double)triangle.vertex[j].y - (double)g_posY;
    const double ymax = MaxValue(d, 3);
    const double ymin = MinValue(d, 3);

    if (ymin <= kBand && ymax >= 0.0) g_bounce = -1;
    if (ymin <= kBand && ymax >= -kBand) {
      g_onGround = 1;
      // The last carrying triangle in store order decides the speed.
      verticalSpeed = (ymax <= kStepTop && WalkKeyHeld()) ? kWalkingLift : -g_gravity;
      if (triangle.texture == finishTexture) g_finished = 1;
    }
  }
  verticalSpeed += g_gravity;
  if (verticalSpeed > kFallLimit) verticalSpeed = kFallLimit;
  return g_onGround;
}

void MazeGame::ApplyGravity() {
  g_posY = (float)((double)g_posY - (double)verticalSpeed / 10000.0);
}
