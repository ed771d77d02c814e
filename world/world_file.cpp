// The world file into the store: triangles, their texture positions in the
// registry and the finish texture. How the file's lines read is the world
// reader's (world_reader.h); this keeps what they say.
#include "world/world_file.h"

#include <cstring>

#include "app/maze_game.h"
#include "world/game_file.h"

namespace {

const char kWorldPath[] = "data/world.txt";

bool s_lastLoadSucceeded = false;
WorldLoadWatcher* s_watcher = nullptr;

// The array this module allocated; freed on the next load whatever g_triangles
// points to by then, so an array put there by someone else is never freed here.
Triangle* s_ownedTriangles = nullptr;

// The store comes in whole pages from the system rather than from the C
// heap: a large world is one big block written once, and the system can
// back it with large pages, which costs far fewer page faults.
Triangle* NewStore(int32_t count) {
  return static_cast<Triangle*>(
      VirtualAlloc(NULL, sizeof(Triangle) * static_cast<size_t>(count), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

void FreeStore(Triangle* store) {
  if (store != nullptr) VirtualFree(store, 0, MEM_RELEASE);
}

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

void MazeGame::LoadWorld() {
  FreeStore(s_ownedTriangles);
  s_ownedTriangles = nullptr;
  g_triangles = nullptr;
  g_triangleCount = 0;
  s_lastLoadSucceeded = false;

  FILE* file = OpenGameFile(kWorldPath, "rb");
  if (file == nullptr) {
    ShowWorldError("Cannot open the world file data/world.txt.");
    FindFinishTexture();
    return;
  }

  const long start = std::ftell(file);
  const long size = FileSize(file);
  WorldReader reader(file);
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
  if (problem != nullptr) {
    std::fclose(file);
    ShowWorldError(problem);
    FindFinishTexture();
    return;
  }
  s_lastLoadSucceeded = true;

  // The declared count is only an upper bound: the array grows as triangles
  // are actually read, so a count the file cannot back allocates nothing big.
  long limit = start < 0 ? -1 : FileBlockLimit(size, start + reader.Consumed());
  int32_t capacity = declared;
  if (limit >= 0 && limit < capacity) capacity = static_cast<int32_t>(limit);
  if (capacity > 1024 && limit < 0) capacity = 1024;
  Triangle* triangles = nullptr;
  if (capacity > 0) {
    triangles = NewStore(capacity);
    if (triangles == nullptr) capacity = 0;
  }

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
      while (node != nullptr && std::strcmp(node->fileName, texture.name) != 0) {
        node = node->next;
        ++position;
      }
      triangle.texture = position;
      if (node == nullptr) LoadTexture(texture.name);
    } else {
      triangle.texture = -1;
    }
    if (s_watcher != nullptr) s_watcher->Texture(count, texture, triangle.texture);

    if (count == capacity) {
      int32_t grown = capacity < declared / 2 ? (capacity > 0 ? capacity * 2 : 16) : declared;
      if (grown > declared) grown = declared;
      Triangle* bigger = NewStore(grown);
      if (bigger == nullptr) break;
      if (count > 0) std::memcpy(bigger, triangles, sizeof(Triangle) * static_cast<size_t>(count));
      FreeStore(triangles);
      triangles = bigger;
      capacity = grown;
    }
    triangles[count++] = triangle;
  }
  if (s_watcher != nullptr) s_watcher->Ended(complete, &reader);
  std::fclose(file);

  s_ownedTriangles = triangles;
  g_triangles = count > 0 ? triangles : nullptr;
  g_triangleCount = count;
  FindFinishTexture();
}

int MazeGame::FindFinishTexture() {
  int32_t position = 0;
  for (TextureNode* node = g_textureHead; node != nullptr; node = node->next) {
    if (std::strcmp(node->fileName, "FINISH.BMP") == 0) break;
    ++position;
  }
  finishTexture = position;
  return finishTexture;
}
