// The texture registry's free functions; the rest are MazeGame operations.
#ifndef VELLAMOR_WORLD_TEXTURE_REGISTRY_H
#define VELLAMOR_WORLD_TEXTURE_REGISTRY_H

#include "world/texture_node.h"

// False for a name that would reach outside data/textures/: one that starts
// with a separator or a drive ("C:"), or has a component of only dots and
// spaces with two dots or more, which Windows reads as "..".
bool TextureNameStaysInFolder(const char* name);

// Appends a node for `name` (cut to what a node holds) with no picture: its
// triangles draw untextured. LoadTexture starts with this.
TextureNode* AddTextureName(const char* name);

// Gives `node` a GL texture from the JPEG file at `path`; 1 on success.
int LoadJpegTexture(TextureNode* node, const char* path);

#endif  // VELLAMOR_WORLD_TEXTURE_REGISTRY_H
