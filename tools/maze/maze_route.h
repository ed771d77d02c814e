// The key script that walks a maze from its start to its finish, found by
// walking the maze's world with the game's own frames.
#ifndef VELLAMOR_TOOLS_MAZE_ROUTE_H
#define VELLAMOR_TOOLS_MAZE_ROUTE_H

#include <string>
#include <vector>

#include "tools/maze/maze_cells.h"

namespace maze {

// `header` (comment lines, each starting "# ", with their line ends), then:
// walk each straight stretch of `path`, coast to a stop on its last cell's
// centre, turn on the spot; the last stretch walks onto the finish. Cells
// are `cellSize` world units apart and path[0] is centred on the origin;
// `world` is the bytes of the world's data/world.txt, which the route is
// walked on (see WorldWalk: no game may be running).
std::string RouteScript(const std::vector<Cell>& path, double cellSize, const std::string& header,
                        const std::string& world);

}  // namespace maze

#endif  // VELLAMOR_TOOLS_MAZE_ROUTE_H
