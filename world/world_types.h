// The world's polygons as the world file describes them: three textured
// corners and the registry position of the triangle's texture.
#ifndef VELLAMOR_WORLD_WORLD_TYPES_H
#define VELLAMOR_WORLD_WORLD_TYPES_H

#include <cstdint>

struct Vertex {
  float x;  // world units, the file's first number negated
  float y;  // world units, up
  float z;  // world units
  float u;  // texture coordinate, 0 = left edge
  float v;  // texture coordinate, 0 = bottom edge of the picture
};

struct Triangle {
  Vertex vertex[3];
  int32_t texture;  // registry position, -1 for none
};

#endif  // VELLAMOR_WORLD_WORLD_TYPES_H
