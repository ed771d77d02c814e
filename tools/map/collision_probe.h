// Asking the game's own collision pass about one triangle at a time, so the
// tools judge walls, floors and the finish by the rules the player meets.
#ifndef VELLAMOR_TOOLS_COLLISION_PROBE_H
#define VELLAMOR_TOOLS_COLLISION_PROBE_H

#include "world/world_types.h"

struct Contact {
  bool wall;     // reaches into the knee band: walking is turned back
  bool carried;  // reaches into the ground band: the triangle carries the player
};

// One collision pass of the game against `triangle` alone, for a player
// whose feet are at (x, y, z) in world units. Needs g_game; every value the
// pass changes is put back, so the loaded world and the player are as found.
Contact ProbeTriangle(const Triangle& triangle, float x, float y, float z);

#endif  // VELLAMOR_TOOLS_COLLISION_PROBE_H
