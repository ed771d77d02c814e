// Asking the game's own collision pass about one triangle at a time, so the
// tools judge walls, floors and the finish by the rules the player meets;
// and which triangles a pass near a place can meet at all.
#ifndef VELLAMOR_TOOLS_COLLISION_PROBE_H
#define VELLAMOR_TOOLS_COLLISION_PROBE_H

#include <cstdint>
#include <vector>

#include "world/world_types.h"

struct Contact {
  bool wall;     // reaches into the knee band: walking is turned back
  bool carried;  // reaches into the ground band: the triangle carries the player
};

// One collision pass of the game against `triangle` alone, for a player
// whose feet are at (x, y, z) in world units. Needs g_game; every value the
// pass changes is put back, so the loaded world and the player are as found.
Contact ProbeTriangle(const Triangle& triangle, float x, float y, float z);

// Of `count` triangles, in their order, those a collision pass may meet for
// a player whose feet stand within `reach` world units of (x, z) along x and
// along z. The pass looks only at triangles whose x,z box meets the
// footprint, so the others lie plainly away, with room to spare so that
// rounding never decides; a corner that is not a finite number keeps its
// triangle. A pass against these alone does what it does against all.
std::vector<Triangle> TrianglesNear(const Triangle* triangles, int32_t count, double x, double z,
                                    double reach);

#endif  // VELLAMOR_TOOLS_COLLISION_PROBE_H
