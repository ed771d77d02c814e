// What the map shows, before any pixel: which triangles the player meets as
// walls, and where world positions land on the picture.
#ifndef VELLAMOR_TOOLS_MAP_PLAN_H
#define VELLAMOR_TOOLS_MAP_PLAN_H

#include <cstdint>
#include <vector>

#include "tools/commands/progress.h"
#include "world/world_types.h"

// A triangle is a wall when the game's collision pass, for a player standing
// on the floor below it (the highest triangle top at or under its bottom,
// within the player's reach), finds it in the knee band. Everything else is
// floor. Triangles with a non-finite corner are neither (Skip). Needs g_game.
// Shows how far it is on `progress`, if given.
enum class Surface : uint8_t { Floor, Wall, Skip };
std::vector<Surface> ClassifySurfaces(const Triangle* triangles, int count, Progress* progress = nullptr);

// World x and z to picture columns and rows, north (-z) up and east (+x)
// right: column = left + floor((x - minX) * scale), and the same for rows.
struct MapFrame {
  double minX = 0, minZ = 0;  // world units at the plan's top-left corner
  double scale = 1;           // pixels per world unit
  int left = 0, top = 0;      // pixels before the plan starts
  int width = 0, height = 0;  // whole picture, pixels

  int Column(double x) const;
  int Row(double z) const;
};

// Fits the box [minX, maxX] x [minZ, maxZ] (world units) into a picture of at
// most about `maxPlanPixels` a side at no more than `maxScale` pixels per
// unit, with `margin` pixels around it and `footer` more below.
MapFrame FitMap(double minX, double maxX, double minZ, double maxZ, int maxPlanPixels,
                double maxScale, int margin, int footer);

// The longest of 1, 2 and 5 times a power of ten whose bar at `scale`
// pixels per unit is no longer than `maxPixels`.
double ScaleBarUnits(double scale, double maxPixels);

#endif  // VELLAMOR_TOOLS_MAP_PLAN_H
