// Reading "data/world.txt" into the triangle store (the loader itself is a
// MazeGame operation); what the last load found, and a way for tools to
// follow the loader's reading line by line.
#ifndef VELLAMOR_WORLD_WORLD_FILE_H
#define VELLAMOR_WORLD_WORLD_FILE_H

#include <cstdint>

#include "world/world_reader.h"
#include "world/world_types.h"

// The texture whose triangles end the run: the name as the world writes it,
// compared byte for byte, so case counts.
const char kFinishTextureName[] = "FINISH.BMP";

// True when the last LoadWorld could open the file and read a usable header.
bool LastWorldLoadSucceeded();

// Told each line the loader takes, as it takes it, so that a tool can name
// the line of anything the game keeps without reading the file again. The
// pieces' texts are valid only during the call.
class WorldLoadWatcher {
 public:
  virtual ~WorldLoadWatcher() = default;
  virtual void Header(const HeaderLine& header) = 0;
  // Corner `corner` (0 to 2) of triangle `index`, as stored.
  virtual void Corner(int32_t index, int corner, const CornerLine& line, const Vertex& stored) = 0;
  // The texture line of triangle `index`, and the registry position given.
  virtual void Texture(int32_t index, const TextureLine& line, int32_t position) = 0;
  // The load has ended: `complete` when every declared block was read (the
  // reader then stands right after them, and may be read on to the end), or
  // false when the file ended where a texture line belongs.
  virtual void Ended(bool complete, WorldReader* reader) = 0;
};

// The watcher of the loads that follow; null for none (the game's case).
void SetWorldLoadWatcher(WorldLoadWatcher* watcher);

#endif  // VELLAMOR_WORLD_WORLD_FILE_H
