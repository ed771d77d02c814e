// The world file: triangles, their texture names and the finish texture.
#include "world/world_file.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/maze_game.h"
#include "world/game_file.h"

namespace {

const char kWorldPath[] = "data/world.txt";

bool s_lastLoadSucceeded = false;

// The array this module allocated; freed on the next load whatever g_triangles
// points to by then, so an array put there by someone else is never freed here.
Triangle* s_ownedTriangles = nullptr;

// fgets as on a text-mode stream: at most size - 1 characters, stopping after
// the LF, and a CR directly before the LF is dropped, so CR LF files read like
// LF files. The file itself is opened in binary mode, so this is the only
// translation on every platform (Windows' text mode would also end the file
// at a Ctrl-Z and make ftell unreliable). Null when nothing could be read.
char* ReadTextLine(char* line, int size, FILE* file) {
  int count = 0;
  while (count < size - 1) {
    int c = std::fgetc(file);
    if (c == EOF) break;
    if (c == '\r') {
      int after = std::fgetc(file);
      if (after == '\n') {
        c = '\n';
      } else if (after != EOF) {
        std::ungetc(after, file);
      }
    }
    line[count++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (count == 0) return nullptr;
  line[count] = '\0';
  return line;
}

void ShowWorldError(const char* text) {
  MessageBoxA(NULL, text, "ERROR", MB_OK | MB_ICONERROR);
}

enum class HeaderResult { Ok, Missing, NoNumber };

// "NUMPOLLIES %d": the word at the very start, optional whitespace, a decimal
// number; the rest of the line is ignored. A number beyond 32 bits is clamped
// rather than wrapped, so a huge count stays huge and a negative one negative.
HeaderResult ParseHeader(const char* line, int32_t* count) {
  static const char kWord[] = "NUMPOLLIES";
  const size_t wordLength = sizeof(kWord) - 1;
  if (std::strncmp(line, kWord, wordLength) != 0) return HeaderResult::Missing;
  const char* number = line + wordLength;
  char* end = nullptr;
  long long value = std::strtoll(number, &end, 10);
  if (end == number) return HeaderResult::NoNumber;
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  *count = static_cast<int32_t>(value);
  return HeaderResult::Ok;
}

// Editors on Windows often start a UTF-8 file with a byte-order mark; it is
// not part of the header line.
void SkipByteOrderMark(FILE* file) {
  unsigned char mark[3] = {0, 0, 0};
  const size_t got = std::fread(mark, 1, sizeof(mark), file);
  if (got == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) return;
  std::rewind(file);
}

// How many triangle blocks the rest of the file could hold at most: each needs
// three vertex lines of at least two bytes and a texture line of at least one.
// The file is open in binary mode, where ftell counts bytes on every platform.
long FileBlockLimit(FILE* file) {
  long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  long end = std::ftell(file);
  if (std::fseek(file, here, SEEK_SET) != 0 || end < here) return -1;
  return (end - here) / 7 + 1;
}

}  // namespace

bool LastWorldLoadSucceeded() { return s_lastLoadSucceeded; }

int MazeGame::ReadDataLine(FILE* file, char* line) {
  do {
    if (ReadTextLine(line, 255, file) == nullptr) {
      // End of file: an empty buffer converts nothing, and the texture-line
      // read after it sees the end and stops the load.
      line[0] = '\0';
      return 0;
    }
  } while (line[0] == '/' || line[0] == '\n');
  return static_cast<unsigned char>(line[0]);
}

void MazeGame::LoadWorld() {
  std::free(s_ownedTriangles);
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

  SkipByteOrderMark(file);
  char line[256];
  ReadDataLine(file, line);
  int32_t declared = 0;
  const char* problem = nullptr;
  switch (ParseHeader(line, &declared)) {
    case HeaderResult::Missing:
      problem = "The world file data/world.txt has no NUMPOLLIES header.";
      break;
    case HeaderResult::NoNumber:
      problem = "The world file data/world.txt has a NUMPOLLIES header without a number.";
      break;
    case HeaderResult::Ok:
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
  long limit = FileBlockLimit(file);
  int32_t capacity = declared;
  if (limit >= 0 && limit < capacity) capacity = static_cast<int32_t>(limit);
  if (capacity > 1024 && limit < 0) capacity = 1024;
  Triangle* triangles = nullptr;
  if (capacity > 0) {
    triangles = static_cast<Triangle*>(std::malloc(sizeof(Triangle) * static_cast<size_t>(capacity)));
    if (triangles == nullptr) capacity = 0;
  }

  // Kept for the whole load: a number that fails to convert repeats the value
  // it had on the previous vertex line.
  float x = 0.0f, y = 0.0f, z = 0.0f, u = 0.0f, v = 0.0f;
  int32_t count = 0;
  while (count < declared) {
    Triangle triangle;
    for (int corner = 0; corner < 3; ++corner) {
      ReadDataLine(file, line);
      std::sscanf(line, "%f %f %f %f %f", &x, &y, &z, &u, &v);
      triangle.vertex[corner].x = -x;
      triangle.vertex[corner].y = y;
      triangle.vertex[corner].z = z;
      triangle.vertex[corner].u = u;
      triangle.vertex[corner].v = v;
    }
    // The texture line is read plainly: never skipped, whatever it holds.
    if (ReadTextLine(line, 256, file) == nullptr) break;
    if (line[0] == '#') {
      // Only the line end goes: the LF, or a CR that ends the file. A last
      // line without either keeps its last character.
      const size_t length = std::strlen(line);
      if (line[length - 1] == '\n' || line[length - 1] == '\r') line[length - 1] = '\0';
      char name[20];
      std::strncpy(name, line + 1, sizeof(name) - 1);
      name[sizeof(name) - 1] = '\0';
      int32_t position = 0;
      TextureNode* node = g_textureHead;
      while (node != nullptr && std::strcmp(node->fileName, name) != 0) {
        node = node->next;
        ++position;
      }
      triangle.texture = position;
      if (node == nullptr) LoadTexture(name);
    } else {
      triangle.texture = -1;
    }

    if (count == capacity) {
      int32_t grown = capacity < declared / 2 ? (capacity > 0 ? capacity * 2 : 16) : declared;
      if (grown > declared) grown = declared;
      void* bigger = std::realloc(triangles, sizeof(Triangle) * static_cast<size_t>(grown));
      if (bigger == nullptr) break;
      triangles = static_cast<Triangle*>(bigger);
      capacity = grown;
    }
    triangles[count++] = triangle;
  }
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
