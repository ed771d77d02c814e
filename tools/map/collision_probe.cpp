// One triangle through MazeGame::CheckCollisions, with the game's state saved
// around it.
#include "tools/map/collision_probe.h"

#include "app/maze_game.h"

Contact ProbeTriangle(const Triangle& triangle, float x, float y, float z) {
  Triangle* const triangles = g_triangles;
  const int32_t count = g_triangleCount;
  const float posX = g_posX, posY = g_posY, posZ = g_posZ;
  const int32_t bounce = g_bounce, onGround = g_onGround, finished = g_finished;
  const int32_t verticalSpeed = g_game->verticalSpeed;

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
