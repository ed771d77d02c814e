// A random maze's files: its world file and the route that walks it, made
// from the seed, size and stair count alone.
#ifndef VELLAMOR_TOOLS_MAZE_FILES_H
#define VELLAMOR_TOOLS_MAZE_FILES_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace maze {

// A seed as people write and share it: digits without a leading zero, 0 to
// 2^64 - 1. One spelling per seed, so a seed names one maze folder. Inline:
// the game's launcher checks seeds with it too.
inline bool ParsePlainSeed(const char* text, uint64_t* seed) {
  if (text == nullptr || *text == '\0' || (text[0] == '0' && text[1] != '\0')) return false;
  uint64_t value = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    const uint64_t digit = uint64_t(*p - '0');
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  *seed = value;
  return true;
}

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
