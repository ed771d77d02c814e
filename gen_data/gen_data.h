// The generator of the shipped data: the maze, its textures, the background
// loop and the route to the finish. Everything is computed from fixed seeds,
// so two runs write the same bytes.
#ifndef VELLAMOR_GEN_DATA_GEN_DATA_H
#define VELLAMOR_GEN_DATA_GEN_DATA_H

#include <cstdint>
#include <string>
#include <vector>

#include "tools/maze/maze_world.h"
#include "tools/maze/seeded_random.h"

namespace gen {

using Bytes = std::vector<uint8_t>;

// Little-endian fields, as both BMP and WAV headers store them.
inline void Put16(Bytes& out, uint32_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

inline void Put32(Bytes& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

struct Rgb {
  uint8_t r, g, b;
};
static_assert(sizeof(Rgb) == 3, "pictures are packed RGB rows");

// A true-colour picture, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // width * height, row by row from the top
  Rgb& at(int x, int y) { return pixels[size_t(y) * width + x]; }
};

// A palette picture, top row first.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;  // width * height, row by row from the top
  std::vector<Rgb> palette;      // at most 256 entries
};

// BMP files with the 40-byte info header, bottom row first as usual.
Bytes EncodeBmp24(const Picture& picture);
Bytes EncodeBmp8(const IndexedPicture& picture);
Bytes EncodeBmpRle8(const IndexedPicture& picture);
// 16-colour pictures: palette indices below 16.
Bytes EncodeBmp4(const IndexedPicture& picture);
Bytes EncodeBmpRle4(const IndexedPicture& picture);

// The textures are the ones the maze's world names (tools/maze/maze_world.h):
// BRICK 24-bit, STONE RLE8, GRASS 4-bit, WOOD RLE4, FINISH 8-bit palette,
// each another of the forms the decoder reads.

// One output file: its path under the output root and its bytes.
struct OutputFile {
  std::string path;
  Bytes bytes;
};

// The textures that the world names, under data/textures/.
std::vector<OutputFile> MakeTextures();
// data/sounds/Sottofondo.wav
OutputFile MakeAmbientLoop();
// data/world.txt and tools/routes/finish.replay
std::vector<OutputFile> MakeMazeAndRoute();
// packaging/linux/vellamor.png, the desktop icon
OutputFile MakeIcon();

}  // namespace gen

#endif  // VELLAMOR_GEN_DATA_GEN_DATA_H
