// The world file: triangles, their texture names and the finish texture.
// Read through a large buffer with the same line rules as ReadDataLine, and
// the numbers converted as sscanf converts them.
#include "world/world_file.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/maze_game.h"
#include "world/game_file.h"
#include "world/vertex_numbers.h"

namespace {

const char kWorldPath[] = "data/world.txt";

bool s_lastLoadSucceeded = false;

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

// The loader's reader: the same pieces ReadTextLine gives, taken from a large
// buffer rather than one fgetc per character, which made loading a big world
// many times slower than reading its file.
class LineSource {
 public:
  explicit LineSource(FILE* file) : file_(file), buffer_(kBufferBytes) {}

  // One piece as ReadTextLine(line, size, file) reads it (size at most
  // 256): on return [*begin, *begin + *length) holds exactly those
  // characters, CR LF already turned into LF. False at the end of the file.
  bool Next(int size, char** begin, size_t* length) {
    if (end_ - pos_ < static_cast<size_t>(size) && !atEnd_) Refill();
    const size_t available = end_ - pos_;
    if (available == 0) return false;
    char* start = buffer_.data() + pos_;
    const size_t window = available < static_cast<size_t>(size) ? available : size;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', window));
    if (lf != nullptr) {
      const size_t before = static_cast<size_t>(lf - start);
      if (before >= 1 && start[before - 1] == '\r') {
        // CR LF counts as one character, the LF.
        if (before <= static_cast<size_t>(size - 1)) {
          start[before - 1] = '\n';
          return Take(start, before, before + 1, begin, length);
        }
      } else if (before + 1 <= static_cast<size_t>(size - 1)) {
        return Take(start, before + 1, before + 1, begin, length);
      }
    }
    // No line end within reach: a piece of plain characters; a CR at its
    // end that no LF follows stays, as does one that ends the file.
    const size_t count = available < static_cast<size_t>(size - 1) ? available : size - 1;
    return Take(start, count, count, begin, length);
  }

  // Bytes of the file consumed so far, counted from where reading began.
  long Consumed() const { return consumed_; }

  static const size_t kBufferBytes = size_t(1) << 16;

 private:
  bool Take(char* start, size_t length, size_t used, char** begin, size_t* out) {
    pos_ += used;
    consumed_ += static_cast<long>(used);
    *begin = start;
    *out = length;
    return true;
  }

  void Refill() {
    const size_t left = end_ - pos_;
    std::memmove(buffer_.data(), buffer_.data() + pos_, left);
    pos_ = 0;
    end_ = left;
    while (end_ < buffer_.size() && !atEnd_) {
      const size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
      if (got == 0) atEnd_ = true;
      end_ += got;
    }
  }

  FILE* file_;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  long consumed_ = 0;
  bool atEnd_ = false;
};

// ReadDataLine's rule on the loader's reader: comment lines (first character
// '/') and empty lines are skipped. At the end of the file the line is empty.
void NextDataLine(LineSource* source, char** begin, size_t* length) {
  static char empty[1] = {'\0'};
  do {
    if (!source->Next(255, begin, length)) {
      *begin = empty;
      *length = 0;
      return;
    }
  } while ((*begin)[0] == '/' || (*begin)[0] == '\n');
}

// A piece as a C string in the loader's 256-character line buffer.
void CopyLine(const char* begin, size_t length, char* line) {
  std::memcpy(line, begin, length);
  line[length] = '\0';
}

void ShowWorldError(const char* text) {
  MessageBoxA(NULL, text, "ERROR", MB_OK | MB_ICONERROR);
}

// Editors on Windows often start a UTF-8 file with a byte-order mark; it is
// not part of the header line.
void SkipByteOrderMark(FILE* file) {
  unsigned char mark[3] = {0, 0, 0};
  const size_t got = std::fread(mark, 1, sizeof(mark), file);
  if (got == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) return;
  std::rewind(file);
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

WorldHeader ParseWorldHeader(const char* line, int32_t* count) {
  static const char kWord[] = "NUMPOLLIES";
  const size_t wordLength = sizeof(kWord) - 1;
  if (std::strncmp(line, kWord, wordLength) != 0) return WorldHeader::Missing;
  const char* number = line + wordLength;
  char* end = nullptr;
  long long value = std::strtoll(number, &end, 10);
  if (end == number) return WorldHeader::NoNumber;
  // Clamped rather than wrapped, so a huge count stays huge and a negative
  // one negative.
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  *count = static_cast<int32_t>(value);
  return WorldHeader::Ok;
}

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

// The rule on any open file; LoadWorld applies the same rule through its own
// buffer (NextDataLine), and the two are tested against each other.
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

  SkipByteOrderMark(file);
  const long start = std::ftell(file);
  const long size = FileSize(file);
  LineSource source(file);
  char line[256];
  char* piece = nullptr;
  size_t length = 0;
  NextDataLine(&source, &piece, &length);
  CopyLine(piece, length, line);
  int32_t declared = 0;
  const char* problem = nullptr;
  switch (ParseWorldHeader(line, &declared)) {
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
  long limit = start < 0 ? -1 : FileBlockLimit(size, start + source.Consumed());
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
  while (count < declared) {
    Triangle triangle;
    for (int corner = 0; corner < 3; ++corner) {
      NextDataLine(&source, &piece, &length);
      ScanVertexNumbers(piece, length, numbers);
      triangle.vertex[corner].x = -numbers[0];
      triangle.vertex[corner].y = numbers[1];
      triangle.vertex[corner].z = numbers[2];
      triangle.vertex[corner].u = numbers[3];
      triangle.vertex[corner].v = numbers[4];
    }
    // The texture line is read plainly: never skipped, whatever it holds.
    if (!source.Next(256, &piece, &length)) break;
    if (piece[0] == '#') {
      // The line as a C string ends at a NUL byte, if it holds one. Only the
      // line end goes: the LF, or a CR that ends the file; a last line
      // without either keeps its last character. Names are cut to 19.
      const char* nul = static_cast<const char*>(std::memchr(piece, '\0', length));
      size_t lineEnd = nul != nullptr ? static_cast<size_t>(nul - piece) : length;
      if (piece[lineEnd - 1] == '\n' || piece[lineEnd - 1] == '\r') --lineEnd;
      char name[20];
      const size_t nameLength = lineEnd - 1 < sizeof(name) - 1 ? lineEnd - 1 : sizeof(name) - 1;
      std::memcpy(name, piece + 1, nameLength);
      name[nameLength] = '\0';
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
      Triangle* bigger = NewStore(grown);
      if (bigger == nullptr) break;
      if (count > 0) std::memcpy(bigger, triangles, sizeof(Triangle) * static_cast<size_t>(count));
      FreeStore(triangles);
      triangles = bigger;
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
