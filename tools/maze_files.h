// A random maze's files: its world file and the route that walks it, made
// from the seed, size and stair count alone.
#ifndef VELLAMOR_TOOLS_MAZE_FILES_H
#define VELLAMOR_TOOLS_MAZE_FILES_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace maze {

struct MazeFiles {
  std::string world;  // data/world.txt
  std::string route;  // route.replay
  size_t triangles = 0;
};

// False with *error set only if the generated map breaks the world's rules,
// which the generator is made never to do.
bool MakeMazeFiles(uint64_t seed, int width, int height, int stairs, MazeFiles* files,
                   std::string* error);

}  // namespace maze

#endif  // VELLAMOR_TOOLS_MAZE_FILES_H
