// The world file into the store: triangles, their texture positions in the
// registry and the finish texture. How the file's lines read is the world
// reader's (world_reader.h); this keeps what they say.
#include "world/world_file.h"

#include <cstring>

#include "app/maze_game.h"
#include "world/game_file.h"
#include "world/texture_registry.h"
#include "world/triangle_store.h"

namespace {

const char kWorldPath[] = "data/world.txt";

bool s_lastLoadSucceeded = false;
WorldLoadWatcher* s_watcher = nullptr;

// The store this module reserved; released on the next load whatever
// g_triangles points to by then, so an array put there by someone else is
// never freed here.
TriangleStore s_store;

void ShowWorldError(const char* text) {
  MessageBoxA(NULL, text, "ERROR", MB_OK | MB_ICONERROR);
}

// The file's size in bytes, or -1 when it cannot be told; the read position
// is kept. The file is open in binary mode, where this counts bytes on every
// platform.
long FileSize(FILE* file) {
  long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  long end = std::ftell(file);
  if (std::fseek(file, here, SEEK_SET) != 0 || end < here) return -1;
  return end;
}

// How many triangle blocks the bytes after `position` could hold at most: each
// needs three vertex lines of at least two bytes and a texture line of at
// least one.
long FileBlockLimit(long size, long position) {
  if (size < 0 || position > size) return -1;
  return (size - position) / 7 + 1;
}

}  // namespace

bool LastWorldLoadSucceeded() { return s_lastLoadSucceeded; }

void SetWorldLoadWatcher(WorldLoadWatcher* watcher) { s_watcher = watcher; }

// The rule on any open file, through the same reader as the loader. The
// bytes read ahead go back into the file, so calls can follow one another.
int MazeGame::ReadDataLine(FILE* file, char* line) {
  WorldReader reader(file, 512);
  const WorldPiece piece = reader.ReadDataLine();
  std::memcpy(line, piece.text, piece.length);
  line[piece.length] = '\0';
  reader.GiveBack();
  return static_cast<unsigned char>(line[0]);
}

namespace {

// The load once the bytes are at hand: the header, then the triangles and
// their textures into the store. `size` is the bytes after the reader's
// start, -1 when unknown. Textures load their pictures only when
// `pictures`; otherwise each name is registered alone. Returns what is wrong
// with the header, for the caller to show once the file is closed; null when
// the triangles were read.
const char* ReadWorld(MazeGame* game, WorldReader& reader, long size, bool pictures) {
  reader.SkipByteOrderMark();
  const HeaderLine header = reader.ReadHeader();
  if (s_watcher != nullptr) s_watcher->Header(header);
  const int32_t declared = header.declared;
  const char* problem = nullptr;
  switch (header.state) {
    case WorldHeader::Missing:
      problem = "The world file data/world.txt has no NUMPOLLIES header.";
      break;
    case WorldHeader::NoNumber:
      problem = "The world file data/world.txt has a NUMPOLLIES header without a number.";
      break;
    case WorldHeader::Ok:
      if (declared < 0) {
        problem = "The world file data/world.txt declares a negative number of triangles.";
      }
      break;
  }
  if (problem != nullptr) return problem;
  s_lastLoadSucceeded = true;

  // The declared count is only an upper bound, cut to what the rest of the
  // file could hold; the range is reserved once and its pages committed as
  // triangles are read, so a count the file does not back costs nothing.
  long limit = FileBlockLimit(size, reader.Consumed());
  int32_t capacity = declared;
  if (limit >= 0 && limit < capacity) capacity = static_cast<int32_t>(limit);
  ReserveStore(&s_store, capacity);

  // Kept for the whole load: a number that fails to convert repeats the value
  // it had on the previous vertex line (x, y, z, u, v).
  float numbers[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  int32_t count = 0;
  bool complete = true;
  while (count < declared) {
    Triangle triangle;
    for (int corner = 0; corner < 3; ++corner) {
      const CornerLine line = reader.ReadCorner(numbers);
      triangle.vertex[corner].x = -numbers[0];
      triangle.vertex[corner].y = numbers[1];
      triangle.vertex[corner].z = numbers[2];
      triangle.vertex[corner].u = numbers[3];
      triangle.vertex[corner].v = numbers[4];
      if (s_watcher != nullptr) s_watcher->Corner(count, corner, line, triangle.vertex[corner]);
    }
    TextureLine texture;
    if (!reader.ReadTextureLine(&texture)) {
      complete = false;
      break;
    }
    if (texture.kind == TextureLineKind::Name) {
      int32_t position = 0;
      TextureNode* node = g_textureHead;
      // Both names are zero after their end: a fixed-size compare, which
      // takes no call, tells equal names.
      static_assert(sizeof(node->fileName) == sizeof(texture.name), "names of one size");
      while (node != nullptr && std::memcmp(node->fileName, texture.name, sizeof(texture.name)) != 0) {
        node = node->next;
        ++position;
      }
      triangle.texture = position;
      if (node == nullptr) {
        if (pictures) {
          game->LoadTexture(texture.name);
        } else {
          AddTextureName(texture.name);
        }
      }
    } else {
      triangle.texture = -1;
    }
    if (s_watcher != nullptr) s_watcher->Texture(count, texture, triangle.texture);

    // A store the system would not grant in full ends the world early.
    if (!CommitStore(&s_store, count + 1)) break;
    s_store.triangles[count++] = triangle;
  }
  if (s_watcher != nullptr) s_watcher->Ended(complete, &reader);

  g_triangles = count > 0 ? s_store.triangles : nullptr;
  g_triangleCount = count;
  return nullptr;
}

// What every load starts from: no world, and the last load not yet good.
void EmptyStore() {
  ReleaseStore(&s_store);
  g_triangles = nullptr;
  g_triangleCount = 0;
  s_lastLoadSucceeded = false;
}

}  // namespace

void MazeGame::LoadWorld() {
  EmptyStore();
  FILE* file = OpenGameFile(kWorldPath, "rb");
  if (file == nullptr) {
    ShowWorldError("Cannot open the world file data/world.txt.");
    FindFinishTexture();
    return;
  }
  const long start = std::ftell(file);
  const long size = FileSize(file);
  WorldReader reader(file);
  const char* problem = ReadWorld(this, reader, start < 0 || size < 0 ? -1 : size - start, true);
  std::fclose(file);
  if (problem != nullptr) ShowWorldError(problem);
  FindFinishTexture();
}

void MazeGame::LoadWorldForWalking(const char* bytes, size_t size) {
  EmptyStore();
  WorldReader reader(bytes, size);
  const char* problem = ReadWorld(this, reader, static_cast<long>(size), false);
  if (problem != nullptr) ShowWorldError(problem);
  FindFinishTexture();
}

int MazeGame::FindFinishTexture() {
  int32_t position = 0;
  for (TextureNode* node = g_textureHead; node != nullptr; node = node->next) {
    if (std::strcmp(node->fileName, kFinishTextureName) == 0) break;
    ++position;
  }
  finishTexture = position;
  return finishTexture;
}
