// The drawing from the generator, built and written by the shared maze code;
// both files name the options that remake them.
#include "tools/maze/maze_files.h"

#include "tools/maze/maze_cells.h"
#include "tools/maze/maze_generate.h"
#include "tools/maze/maze_route.h"
#include "tools/maze/maze_world.h"

namespace maze {

bool MakeMazeFiles(uint64_t seed, int width, int height, int stairs, MazeFiles* files,
                   std::string* error) {
  CellMap map;
  MazeWorld world;
  // The world is built only once the map has been read, and either failure leaves *files as it
  // was.
  if (!map.Read(RandomMazeDrawing(seed, width, height, stairs), error) ||
      !BuildMazeWorld(map, kRouteStairSteps, &world, error))
    return false;
  // The same four values RandomMazeDrawing took, so the command in both headers repeats this maze.
  const std::string options = "--seed " + std::to_string(seed) + " --size " + std::to_string(width) +
                              "x" + std::to_string(height) + " --stairs " + std::to_string(stairs);
  // Must come before the route, which RouteScript finds by walking this text.
  files->world = MazeWorldFile(map, world, "A random maze: vellamor-tool maze DIR " + options);
  // RouteScript puts the header ahead of the moves unchanged, so each line here brings its own #
  // and line break.
  files->route = RouteScript(
      world.path, kCell,
      "# From the start to the finish of the maze made by vellamor-tool maze DIR " + options +
          ",\n# keys only: walk each straight stretch, coast to a stop on the last cell's\n"
          "# centre, turn on the spot; the finish is " + Num(world.finishHeight) +
          " up. Check: vellamor-tool replay DIR DIR/route.replay\n",
      files->world);
  files->triangles = TriangleCount(world);
  return true;
}

}  // namespace maze
