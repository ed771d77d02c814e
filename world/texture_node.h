// One entry of the texture registry, a singly linked list in order of first
// mention; a triangle names its texture by the node's position.
#ifndef VELLAMOR_WORLD_TEXTURE_NODE_H
#define VELLAMOR_WORLD_TEXTURE_NODE_H

#include <cstdint>

struct TextureNode {
  uint32_t glTexture;  // GL texture name, 0 when the picture did not load
  TextureNode* next;   // null at the tail
  // As the world file names it, at most 19 characters; the bytes after the
  // name are zero, so equal names are equal arrays.
  char fileName[20];
};

#endif  // VELLAMOR_WORLD_TEXTURE_NODE_H
