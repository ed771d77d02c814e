// The game's own reading of a world file, followed line by line while it
// loads: where each corner and texture came from, and what the loader
// skipped, cut or ignored, so that findings can name the line.
#ifndef VELLAMOR_TOOLS_WORLD_LINES_H
#define VELLAMOR_TOOLS_WORLD_LINES_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "world/world_file.h"

// NotRead: no load reached the file (the context could not be made).
enum class HeaderState { Ok, Missing, NoNumber, Negative, NotRead };

struct CornerRead {
  int line = 0;       // from 1; 0 when the read found the end of the file
  std::string text;   // without its line end
  int converted = 0;  // numbers the loader converted, 0 to 5
  bool finite = true;  // every stored value is a finite number
};

struct TextureRead {
  int line = 0;
  std::string text;  // without its line end
  TextureLineKind kind = TextureLineKind::Other;
  std::string written;  // for a name: everything after '#', before the cut
  std::string name;     // the name the game looks up (at most 19 characters)
  int position = -1;    // registry position the triangle got, -1 for none
};

struct TriangleRead {
  CornerRead corner[3];
  TextureRead texture;
};

// Attach before the game loads the world (SetWorldLoadWatcher), detach after.
// Triangles are handed to `onTriangle` one at a time, in order, once the line
// the loader reads after them is known; only the summary below is kept.
class WorldLines : public WorldLoadWatcher {
 public:
  // Triangle `index`, and whether the next data line the loader reads after
  // it starts with '#'.
  std::function<void(size_t index, const TriangleRead& triangle, bool nextIsTexture)> onTriangle;

  HeaderState header = HeaderState::NotRead;
  int headerLine = 0;  // the line read as the header (0 for an empty file)
  int32_t declared = 0;
  size_t kept = 0;  // triangles the game keeps
  // The file ended before the declared count: the loader stopped at a
  // texture line. partialLine is the first line of a block it dropped half
  // read (0 when the end came between blocks).
  bool endedEarly = false;
  int partialLine = 0;
  // The line of each registry name's first mention, in registry order.
  std::vector<int> registryLine;
  std::vector<LongLine> longLines;
  // After the declared blocks: the first line the loader would read next (0
  // for none) and how many whole triangle blocks of five numbers a corner
  // follow, all of which the game ignores.
  int trailingLine = 0;
  int trailingBlocks = 0;

  void Header(const HeaderLine& header) override;
  void Corner(int32_t index, int corner, const CornerLine& line, const Vertex& stored) override;
  void Texture(int32_t index, const TextureLine& line, int32_t position) override;
  void Ended(bool complete, WorldReader* reader) override;

 private:
  void Hand(bool nextIsTexture);

  TriangleRead current_;  // the block being read
  TriangleRead whole_;    // the last whole block, until the next is whole too
  bool waiting_ = false;
};

#endif  // VELLAMOR_TOOLS_WORLD_LINES_H
