// The texture registry: texture files become mipmapped GL textures.
#include "world/texture_registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/maze_game.h"
#include "world/bmp_decoder.h"
#include "world/game_file.h"
#include "world/jpeg_loader.h"

namespace {

// Every node this registry made, so that a reset frees exactly those even if
// the globals were pointed elsewhere in the meantime. Never destroyed, so the
// live registry stays reachable until the process ends.
std::vector<TextureNode*>& OwnedNodes() {
  static std::vector<TextureNode*>* nodes = new std::vector<TextureNode*>();
  return *nodes;
}

// Builds the mipmaps of a packed picture. Decoded rows carry no padding, so
// GL must not assume its default 4-byte row alignment: rows of a width such
// as 2 or 5 would be read skewed and past the end of the picture.
void BuildMipmaps(int width, int height, const unsigned char* data) {
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_RGB, GL_UNSIGNED_BYTE, data);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

}  // namespace

void MazeGame::ResetTextureList() {
  // The nodes are no longer reachable once the head is gone. Their GL
  // textures are not deleted here: they belong to the context they were made
  // in, which has gone or is about to go with the old window.
  for (TextureNode* node : OwnedNodes()) delete node;
  OwnedNodes().clear();
  g_textureHead = nullptr;
  g_textureCursor = nullptr;
}

int MazeGame::LoadTexture(const char* name) {
  char path[256];
  std::snprintf(path, sizeof(path), "data/textures/%s", name);

  // Appended before the picture loads, so the name keeps its position even
  // when the picture fails; glTexture 0 then draws untextured.
  TextureNode* node = new TextureNode();
  OwnedNodes().push_back(node);
  if (g_textureHead == nullptr) {
    g_textureHead = node;
  } else {
    g_textureCursor->next = node;
  }
  g_textureCursor = node;

  int result = 0;
  RgbImage* picture = LoadBitmapImage(path);
  if (picture != nullptr) {
    result = 1;
    glGenTextures(1, &node->glTexture);
    glBindTexture(GL_TEXTURE_2D, node->glTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    BuildMipmaps(picture->width, picture->height, picture->data);
  } else {
    result = LoadJpegTexture(node, path) == 1 ? 1 : 0;
  }
  if (picture != nullptr) {
    std::free(picture->data);
    std::free(picture);
  }

  // Cut to what the node holds; longer names never overrun it.
  std::strncpy(node->fileName, name, sizeof(node->fileName) - 1);
  node->fileName[sizeof(node->fileName) - 1] = '\0';
  return result;
}

RgbImage* MazeGame::LoadBitmapImage(const char* path) {
  if (path == nullptr) return nullptr;
  // A silent probe: a missing file is reported once, by the JPEG path.
  FILE* probe = OpenGameFile(path, "r");
  if (probe == nullptr) return nullptr;
  std::fclose(probe);
  return LoadDibImage(path);
}

int LoadJpegTexture(TextureNode* node, const char* path) {
  if (path == nullptr) return 0;
  JpegImage* picture = LoadJpegImage(path);
  if (picture == nullptr) return 0;
  glGenTextures(1, &node->glTexture);
  glBindTexture(GL_TEXTURE_2D, node->glTexture);
  BuildMipmaps(picture->width, picture->height, picture->data);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  std::free(picture->data);
  std::free(picture);
  return 1;
}
