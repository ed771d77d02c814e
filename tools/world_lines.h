// The world file read line by line exactly as the game's loader reads it,
// keeping the line number of everything it takes, so that findings can name
// the line. Bytes in, a description of the read out; nothing is loaded.
#ifndef VELLAMOR_TOOLS_WORLD_LINES_H
#define VELLAMOR_TOOLS_WORLD_LINES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Read limits of the loader, in characters per read including the line end.
const size_t kDataLineChars = 254;     // corner lines and the header
const size_t kTextureLineChars = 255;  // texture lines
const size_t kTextureNameChars = 19;   // longer names are cut

enum class HeaderState { Ok, Missing, NoNumber, Negative };

// One read as the loader makes it. A line longer than the read limit comes in
// pieces; each piece carries the number of the line it came from.
struct LineRead {
  int line = 0;       // from 1; 0 when the read found the end of the file
  std::string text;   // without its line end
  bool lineEnd = false;  // the read ended with the line's LF
};

struct CornerRead : LineRead {
  int converted = 0;  // numbers the loader's scan converted, 0 to 5
  float stored[5] = {0, 0, 0, 0, 0};  // x (negated), y, z, u, v as the game keeps them
  bool finite = true;                 // every stored value is a finite number
};

enum class TextureLineKind {
  Name,     // starts with '#'
  Blank,    // empty, or only spaces and tabs
  Comment,  // starts with '/'
  Corner,   // converts at least one number: a corner line in the texture's place
  Other,    // any other text: the triangle is untextured, as written
};

struct TextureRead : LineRead {
  TextureLineKind kind = TextureLineKind::Other;
  std::string written;  // for a name: everything after '#', before the cut
  std::string name;     // the name the game looks up (at most 19 characters)
  int position = -1;    // registry position the triangle gets, -1 for none
};

struct TriangleRead {
  CornerRead corner[3];
  TextureRead texture;
};

struct LongLine {
  int line;       // from 1
  size_t length;  // characters, without the line end
  size_t limit;   // characters the read that met it takes at once (line end included)
};

struct WorldRead {
  bool byteOrderMark = false;
  HeaderState header = HeaderState::Missing;
  int headerLine = 0;  // the line read as the header (0 for an empty file)
  int32_t declared = 0;
  std::vector<TriangleRead> triangles;  // what the game keeps, in order
  // The file ended before the declared count: the loader stopped at a
  // texture line. partialLine is the first line of a block it dropped half
  // read (0 when the end came between blocks).
  bool endedEarly = false;
  int partialLine = 0;
  // Registry names in order of first mention, and the line of that mention.
  std::vector<std::string> registry;
  std::vector<int> registryLine;
  std::vector<LongLine> longLines;
  // After the declared blocks: the first line the loader would read next (0
  // for none) and how many whole triangle blocks of five numbers a corner
  // follow, all of which the game ignores.
  int trailingLine = 0;
  std::string trailingText;
  int trailingBlocks = 0;
};

WorldRead ReadWorldLines(const std::string& bytes);

#endif  // VELLAMOR_TOOLS_WORLD_LINES_H
