// The key script that walks a maze from its start to its finish, written from
// what the game's motion does with the Up arrow held and let go.
#ifndef VELLAMOR_TOOLS_MAZE_ROUTE_H
#define VELLAMOR_TOOLS_MAZE_ROUTE_H

#include <string>
#include <vector>

#include "tools/maze/maze_cells.h"

namespace maze {

// `header` (comment lines, each starting "# ", with their line ends), then:
// walk each straight stretch of `path`, coast to a stop on its last cell's
// centre, turn on the spot; the last stretch walks onto the finish. Cells
// are `cellSize` world units apart and path[0] is centred on the origin.
// `stepsDown`, when given, says for each cell of `path` whether entering it
// steps down: the fall costs the walk some distance.
std::string RouteScript(const std::vector<Cell>& path, double cellSize, const std::string& header,
                        const std::vector<bool>& stepsDown = {});

}  // namespace maze

#endif  // VELLAMOR_TOOLS_MAZE_ROUTE_H
