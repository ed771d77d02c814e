// A drawing turned into a world, one pixel a cell: each pixel takes the
// nearest of five colours (black wall, white floor, one green start, red
// finish, blue raised floor reached by a step), or is refused.
#ifndef VELLAMOR_TOOLS_IMAGE_WORLD_H
#define VELLAMOR_TOOLS_IMAGE_WORLD_H

#include <string>
#include <vector>

#include "tools/maze/maze_cells.h"
#include "tools/reading/picture_reader.h"
#include "tools/maze/world_writer.h"

namespace maze {

// Each side of a picture, in pixels; its world must also fit the frame budget
// (kTriangleBudget, tools/maze_generate.h).
const int kMaxPictureSide = 64;
// The side of the largest open room of floor within that budget, counting
// its one-pixel border of wall (which the picture's edge may stand for).
const int kLargestOpenRoom = 43;

// What from-image reads: 64x64 pixels, 64 KiB of decoded rows (a 64x64
// picture of 16-bit RGBA takes 32.8 KB), a file of at most 16 MiB (room for
// the metadata paint programs add).
const PictureLimits kPictureLimits = {kMaxPictureSide, 64 * 1024, size_t(16) << 20};

enum class PixelKind { Wall, Floor, Start, Finish, Raised, Unknown };

struct PixelColour {
  PixelKind kind;
  const char* name;
  unsigned char rgb[3];
};
// Black, white, green, red and blue, in that order.
extern const PixelColour kPixelColours[5];

// A pixel takes the nearest of the five colours when it is within this
// straight-line distance in RGB (0 to 255 a channel): dark greys up to 57 are
// wall and light ones from 198 floor, while halfway colours (grey 128, dark
// red, pink, orange, brown) are refused rather than guessed.
const double kMaxColourDistance = 100;

// The nearest of kPixelColours, its distance in *distance.
const PixelColour& NearestColour(const unsigned char* rgb, double* distance);

// The nearest colour's kind, or Unknown past kMaxColourDistance.
PixelKind KindOf(const unsigned char* rgb);

struct ImageWorld {
  std::vector<Tri> floors;
  std::vector<Tri> walls;
  std::vector<Cell> path;  // start to the nearest finish pixel
};

// Builds the world of a picture with cells `cell` units wide and walls
// `wallHeight` high. False with *error naming the pixel (x, y from the top
// left) for a picture the rules refuse: too large, a pixel of no kind, no
// start or two, no finish, a finish the start cannot reach, more triangles
// than the frame budget.
bool BuildImageWorld(const Picture& picture, double cell, double wallHeight, ImageWorld* world,
                     std::string* error);

// data/world.txt for it, the picture's name in its first comment line.
std::string ImageWorldFile(const ImageWorld& world, const std::string& source);

}  // namespace maze

#endif  // VELLAMOR_TOOLS_IMAGE_WORLD_H
