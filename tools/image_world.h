// A drawing turned into a world, one pixel a cell: dark pixels are wall
// blocks, light ones floor, one green pixel the start, red ones the finish,
// blue ones raised floor reached by a step.
#ifndef VELLAMOR_TOOLS_IMAGE_WORLD_H
#define VELLAMOR_TOOLS_IMAGE_WORLD_H

#include <string>
#include <vector>

#include "tools/maze_cells.h"
#include "tools/picture_reader.h"
#include "tools/world_writer.h"

namespace maze {

// Each side of a picture, in pixels; its world must also fit the frame budget
// (kTriangleBudget, tools/maze_generate.h).
const int kMaxPictureSide = 64;

enum class PixelKind { Wall, Floor, Start, Finish, Raised, Unknown };

// Grey (channels within 64 of each other) is wall below half brightness and
// floor above; a colour whose strongest channel leads the others by 64 or
// more is that channel's kind; anything else is Unknown.
PixelKind KindOf(const unsigned char* rgb);

struct ImageWorld {
  std::vector<Tri> floors;
  std::vector<Tri> walls;
  std::vector<Cell> path;       // start to the nearest finish pixel
  std::vector<bool> stepsDown;  // for each cell of the path: entering it steps down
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
