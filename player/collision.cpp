// Collision against the world's triangle boxes, gravity and the finish test.
#include "app/maze_game.h"
#include "player/game_rules.h"

namespace {

// The bands are tuned as single-precision values and compared widened, like
// the footprint.
const double kMargin = kFootprintHalfWidth;
const double kBand = 0.1f;
const double kStepTop = 0.5;
const int32_t kWalkingLift = -20;
const int32_t kUpwardLimit = -1;
// A pass drops at most 0.1, half the ground band, so every fall meets the
// floor it reaches; falls shorter than about 8 units never get this fast.
const int32_t kFallLimit = 1000;

// Whether an extent meets the footprint's [-0.12, 0.12]. Both ends are
// compared before a single branch: in a world spread around the player,
// either comparison alone is a coin toss, and a branch on it is mispredicted
// half the time. The empty barrier keeps the compiler from splitting the
// test back into two branches.
inline bool Meets(double low, double high) {
  unsigned both = static_cast<unsigned>(low <= kMargin) & static_cast<unsigned>(high >= -kMargin);
#if defined(__GNUC__)
  __asm__("" : "+r"(both));
#endif
  return both != 0;
}

// Up, Down, S, W in this order; the asking stops at the first key down.
bool WalkKeyHeld() {
  return g_keys[VK_UP] || g_keys[VK_DOWN] || KeyStateDown('S') || KeyStateDown('W');
}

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

  // Nothing in the pass moves the player or changes the store, so both are
  // read once: the flags written below would otherwise make the compiler
  // read them again for every triangle.
  const Triangle* const triangles = g_triangles;
  const int32_t count = g_triangleCount;
  const double posX = g_posX;
  const double posY = g_posY;
  const double posZ = g_posZ;
  double d[3];
  for (int32_t i = 0; i < count; ++i) {
    const Triangle& triangle = triangles[i];
    // The differences are taken in double from the two floats.
    for (int j = 0; j < 3; ++j) d[j] = (double)triangle.vertex[j].x - posX;
    if (!Meets(MinValue(d, 3), MaxValue(d, 3))) continue;
    for (int j = 0; j < 3; ++j) d[j] = (double)triangle.vertex[j].z - posZ;
    if (!Meets(MinValue(d, 3), MaxValue(d, 3))) continue;
    for (int j = 0; j < 3; ++j) d[j] = (double)triangle.vertex[j].y - posY;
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
