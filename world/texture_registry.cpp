// The texture registry: texture files become mipmapped GL textures.
#include "world/texture_registry.h"

#include "app/maze_game.h"

void MazeGame::ResetTextureList() {
  g_textureHead = nullptr;
  g_textureCursor = nullptr;
}

int MazeGame::LoadTexture(const char* name) {
  (void)name;
  return 0;
}

RgbImage* MazeGame::LoadBitmapImage(const char* path) {
  (void)path;
  return nullptr;
}

int LoadJpegTexture(TextureNode* node, const char* path) {
  (void)node;
  (void)path;
  return 0;
}
