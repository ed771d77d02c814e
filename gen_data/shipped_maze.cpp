// The shipped maze: a hand-checked map of 10 by 10 cells, turned into a
// world and the key script that walks it by the tool library's maze code.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gen_data/gen_data.h"
#include "tools/maze/maze_route.h"

namespace gen {
namespace {

// S start, F finish, ^ a stair cell (two steps up in the walking direction),
// = raised floor. North, up the page, is -z; the start cell is centred on
// the origin, where the player begins facing north.
const char* const kMap[] = {
    "+--+--+--+--+--+--+--+--+--+--+",
    "|     |     |              |F |",
    "+  +  +  +--+  +--+--+--+  +  +",
    "|  |     |           |  |  |= |",
    "+  +--+  +  +--+--+  +  +--+  +",
    "|  |     |  |     |  |     |^ |",
    "+  +--+--+  +  +  +  +  +  +  +",
    "|  |           |  |  |  |  |^ |",
    "+  +  +--+--+--+  +  +--+  +  +",
    "|  |  |        |  |     |     |",
    "+  +  +  +--+--+  +--+  +--+  +",
    "|  |  |           |  |     |  |",
    "+  +  +--+--+--+  +  +  +  +  +",
    "|  |           |  |  |  |  |  |",
    "+  +--+--+  +  +  +  +  +--+  +",
    "|        |  |  |     |        |",
    "+  +--+  +--+  +--+  +--+--+--+",
    "|     |        |  |           |",
    "+--+  +--+--+  +  +--+--+--+  +",
    "|           |S |              |",
    "+--+--+--+--+--+--+--+--+--+--+",
};

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "vellamor-gen-data: bad maze map: %s\n", why.c_str());
  std::exit(1);
}

}  // namespace

std::vector<OutputFile> MakeMazeAndRoute() {
  maze::CellMap map;
  maze::MazeWorld world;
  std::string error;
  if (!map.Read(std::vector<std::string>(std::begin(kMap), std::end(kMap)), &error) ||
      !maze::BuildMazeWorld(map, maze::kShippedStairSteps, &world, &error))
    Fail(error);
  const std::string header =
      "# From the start to the finish of the shipped maze, keys only: walk each\n"
      "# straight stretch, coast to a stop on the last cell's centre, turn on\n"
      "# the spot. The last stretch climbs the stair (" +
      maze::Num(world.finishHeight) +
      " up) and walks onto the finish.\n"
      "# Written by vellamor-gen-data. Check: vellamor-tool replay . tools/routes/finish.replay\n";
  const std::string worldFile = maze::MazeWorldFile(
      map, world, "Vellamor's maze, written by vellamor-gen-data: change the generator, not this file.");
  return {{"data/world.txt", ToBytes(worldFile)},
          {"tools/routes/finish.replay",
           ToBytes(maze::RouteScript(world.path, maze::kCell, header, worldFile))}};
}

}  // namespace gen
