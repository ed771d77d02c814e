// A maze's map of cells turned into a world: floors, stairs, raised floor,
// the finish tile and walls merged into straight runs, and the world file
// that holds them. The shipped maze and every generated one are built here.
#ifndef VELLAMOR_TOOLS_MAZE_WORLD_H
#define VELLAMOR_TOOLS_MAZE_WORLD_H

#include <functional>
#include <string>
#include <vector>

#include "tools/maze/maze_cells.h"
#include "tools/maze/world_writer.h"
#include "world/world_file.h"

namespace maze {

// Texture file names as the world names them. Every one is a BMP the
// decoder reads, so a maze starts without a box.
constexpr const char* kWallXTexture = "BRICK.BMP";    // walls along x
constexpr const char* kWallZTexture = "STONE.BMP";    // walls along z, risers
constexpr const char* kFloorTexture = "GRASS.BMP";    // the ground
constexpr const char* kStepTexture = "WOOD.BMP";      // treads, raised floor
constexpr const char* kFinishTexture = kFinishTextureName;  // the goal tile
// The sound file the game plays, beside the textures under data/.
constexpr const char* kSoundFile = "sounds/Sottofondo.wav";

const double kCell = 1.0;  // world units per cell
// A walking player rides about 0.1 above whatever carries it, so a step lower
// than that lies under its feet and lifts it; a higher one reaches into the
// knee band and turns the walk back like a wall. Stepping down is a short fall.
const double kStepRise = 0.075;
// Steps a stair cell climbs. The lift carries a walking player up 0.0014 a
// frame while it covers 0.032, so it tops a step only after about 1.7 cells:
// two steps in one cell turn the walk back at the second riser. Where a
// route walks on past a stair, a stair is one step and stairs stand apart
// (tools/maze_generate.h); the shipped maze climbs two a cell on its last
// stretch, where a bounce only delays the finish.
const int kShippedStairSteps = 2;
const int kRouteStairSteps = 1;
const double kLowestWall = 1.5;     // world units, from the ground
const double kWallAboveTop = 1.2;   // world units above the highest floor

// Walls `wallHeight` tall merged into straight runs, the one way every world
// the tools build gets its walls: along x on grid line k (0 to `height`) over
// the cells c where alongX(k, c) holds, then along z on grid line k (0 to
// `width`) over the cells r where alongZ(k, r) holds. lineX and lineZ give a
// grid line's world coordinate. Runs meet exactly at grid corners, so a
// player's footprint can never pass between two of them.
void AddWallRuns(int width, int height, const std::function<bool(int, int)>& alongX,
                 const std::function<bool(int, int)>& alongZ, const std::function<double(int)>& lineX,
                 const std::function<double(int)>& lineZ, double wallHeight, std::vector<Tri>& walls);

struct MazeWorld {
  std::vector<Tri> floors;  // ground, stairs, raised floor and finish
  std::vector<Tri> walls;
  std::vector<Cell> path;   // start to finish
  double finishHeight = 0;  // world units
};

// Builds the world of a map. Each cell stands at the height of the cell it is
// reached from, a stair cell `stairSteps` steps higher; so a stair must be a straight
// corridor entered at its foot, and neighbours at different heights must meet
// only across a stair. Cells above the ground are marked '=' (or '^', 'F').
// False with *error set when the map breaks these rules or has no way through.
bool BuildMazeWorld(const CellMap& map, int stairSteps, MazeWorld* world, std::string* error);

size_t TriangleCount(const MazeWorld& world);

// data/world.txt: `title` (one comment line), the map drawn in comments, the
// header, floors then walls.
std::string MazeWorldFile(const CellMap& map, const MazeWorld& world, const std::string& title);

}  // namespace maze

#endif  // VELLAMOR_TOOLS_MAZE_WORLD_H
