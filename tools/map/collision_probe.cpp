// One triangle through MazeGame::CheckCollisions, with the game's state saved
// around it; the triangles near a place by their x,z boxes.
#include "tools/map/collision_probe.h"

#include <algorithm>
#include <cmath>

#include "app/maze_game.h"
#include "player/game_rules.h"

// Puts one question at a time to the game's globals and then hands them back. ProbeTriangle saves
// the state, aims g_triangles at a single triangle, runs CheckCollisions and reads the contact
// before the restore overwrites it. TrianglesNear touches no game state: it copies out triangles
// by their x,z boxes alone.
Contact ProbeTriangle(const Triangle& triangle, float x, float y, float z) {
  Triangle* const triangles = g_triangles;
  const int32_t count = g_triangleCount;
  const float posX = g_posX, posY = g_posY, posZ = g_posZ;
  const int32_t bounce = g_bounce, onGround = g_onGround, finished = g_finished;
  const int32_t verticalSpeed = g_game->verticalSpeed;

  // Lives on this stack frame, so g_triangles must point back at the world before the return or it
  // would dangle.
  Triangle alone = triangle;
  g_triangles = &alone;
  g_triangleCount = 1;
  g_posX = x;
  g_posY = y;
  g_posZ = z;
  g_game->CheckCollisions();
  const Contact contact{g_bounce == -1, g_onGround == 1};

  g_triangles = triangles;
  g_triangleCount = count;
  g_posX = posX;
  g_posY = posY;
  g_posZ = posZ;
  g_bounce = bounce;
  g_onGround = onGround;
  g_finished = finished;
  g_game->verticalSpeed = verticalSpeed;
  return contact;
}

std::vector<Triangle> TrianglesNear(const Triangle* triangles, int32_t count, double x, double z,
                                    double reach) {
  const double away = reach + kFootprintHalfWidth + 0.01;
  std::vector<Triangle> kept;
  for (int32_t i = 0; i < count; ++i) {
    const Triangle& t = triangles[i];
    double lowX = t.vertex[0].x, highX = lowX, lowZ = t.vertex[0].z, highZ = lowZ;
    bool finite = true;
    for (const Vertex& v : t.vertex) {
      finite = finite && std::isfinite(v.x) && std::isfinite(v.z);
      lowX = std::min(lowX, double(v.x));
      highX = std::max(highX, double(v.x));
      lowZ = std::min(lowZ, double(v.z));
      highZ = std::max(highZ, double(v.z));
    }
    // An overlap test on each axis, touching included. With away = 2 and x = 10, a box from 11.5
    // to 14 passes (1.5 <= 2) and one from 12.5 does not.
    if (!finite || (lowX - x <= away && highX - x >= -away && lowZ - z <= away && highZ - z >= -away))
      kept.push_back(t);
  }
  return kept;
}
