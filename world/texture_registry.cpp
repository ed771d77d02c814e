// The texture registry: texture files become mipmapped GL textures.
#include "world/texture_registry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/maze_game.h"
#include "world/bmp_decoder.h"
#include "world/game_file.h"
#include "world/image_limits.h"
#include "world/jpeg_loader.h"

namespace {

// Every node this registry made, so that a reset frees exactly those even if
// the globals were pointed elsewhere in the meantime. Never destroyed, so the
// live registry stays reachable until the process ends.
std::vector<TextureNode*>& OwnedNodes() {
  static std::vector<TextureNode*>* nodes = new std::vector<TextureNode*>();
  return *nodes;
}

// Decoded pixels one world load may hold, about 85 textures of 1024x1024;
// the registry is emptied at the start of every load.
const uint64_t kTextureBudgetBytes = uint64_t(256) << 20;
uint64_t s_textureBytesLeft = kTextureBudgetBytes;

void SpendTextureBytes(int width, int height) {
  const uint64_t bytes = uint64_t(width) * uint64_t(height) * 3;
  s_textureBytesLeft -= bytes < s_textureBytesLeft ? bytes : s_textureBytesLeft;
}

// What the decoders may deliver: what the budget has left.
uint64_t DecodeLimit() {
  return s_textureBytesLeft < kMaxPictureBytes ? s_textureBytesLeft : kMaxPictureBytes;
}

// The game's own rule for sharing a decode, kept here rather than taken from
// the platform (the game sees only win32_api.h): ASCII case only, whatever
// the locale. Windows may fold more, which costs only a second decode.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// An earlier node of this registry whose name Windows resolves to the same
// file (it differs only in ASCII case) and which has its texture; null if none.
TextureNode* LoadedTwin(const char* name) {
  if (std::strlen(name) >= sizeof(TextureNode::fileName)) return nullptr;
  for (TextureNode* node : OwnedNodes()) {
    if (node->glTexture == 0) continue;
    const char* a = node->fileName;
    const char* b = name;
    while (*a != '\0' && AsciiLower(*a) == AsciiLower(*b)) {
      ++a;
      ++b;
    }
    if (*a == '\0' && *b == '\0') return node;
  }
  return nullptr;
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
  s_textureBytesLeft = kTextureBudgetBytes;
  g_textureHead = nullptr;
  g_textureCursor = nullptr;
}

bool TextureNameStaysInFolder(const char* name) {
  if (name[0] == '/' || name[0] == '\\') return false;
  const bool letter = (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z');
  if (letter && name[1] == ':') return false;
  int dots = 0;
  bool onlyDots = true;
  for (const char* c = name;; ++c) {
    if (*c == '/' || *c == '\\' || *c == '\0') {
      if (onlyDots && dots >= 2) return false;
      if (*c == '\0') return true;
      dots = 0;
      onlyDots = true;
    } else if (*c == '.') {
      ++dots;
    } else if (*c != ' ') {
      onlyDots = false;
    }
  }
}

TextureNode* AddTextureName(const char* name) {
  TextureNode* node = new TextureNode();
  OwnedNodes().push_back(node);
  if (g_textureHead == nullptr) {
    g_textureHead = node;
  } else {
    g_textureCursor->next = node;
  }
  g_textureCursor = node;
  // Cut to what the node holds; longer names never overrun it.
  std::strncpy(node->fileName, name, sizeof(node->fileName) - 1);
  node->fileName[sizeof(node->fileName) - 1] = '\0';
  return node;
}

int MazeGame::LoadTexture(const char* name) {
  // A name that would leave the folder gets the folder itself, which counts
  // as a file that cannot be opened, like an empty name.
  char path[256];
  std::snprintf(path, sizeof(path), "data/textures/%s", TextureNameStaysInFolder(name) ? name : "");

  // Appended before the picture loads, so the name keeps its position even
  // when the picture fails; glTexture 0 then draws untextured.
  TextureNode* node = AddTextureName(name);

  // Names that reach one file share its decode and its GL texture, so they
  // cost once; each keeps its own node and position.
  if (TextureNode* twin = LoadedTwin(name)) {
    node->glTexture = twin->glTexture;
    return 1;
  }

  int result = 0;
  RgbImage* picture = LoadBitmapImage(path);
  if (picture != nullptr) {
    result = 1;
    SpendTextureBytes(picture->width, picture->height);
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
  return result;
}

RgbImage* MazeGame::LoadBitmapImage(const char* path) {
  if (path == nullptr) return nullptr;
  // A silent probe: a missing file is reported once, by the JPEG path.
  FILE* probe = OpenGameFile(path, "r");
  if (probe == nullptr) return nullptr;
  std::fclose(probe);
  return LoadDibImage(path, DecodeLimit());
}

int LoadJpegTexture(TextureNode* node, const char* path) {
  if (path == nullptr) return 0;
  JpegImage* picture = LoadJpegImage(path, DecodeLimit());
  if (picture == nullptr) return 0;
  SpendTextureBytes(picture->width, picture->height);
  glGenTextures(1, &node->glTexture);
  glBindTexture(GL_TEXTURE_2D, node->glTexture);
  BuildMipmaps(picture->width, picture->height, picture->data);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  std::free(picture->data);
  std::free(picture);
  return 1;
}
