// The world loader against a plain reading of its own: every line one fgetc
// at a time, every vertex line through sscanf. The loader's reader takes the
// file in large blocks and turns CR LF into LF in place; faults where a line
// meets a block's end can only show against a reading without blocks, so
// this oracle stays beside the shared reader. Generated files (fixed seed)
// mix line ends, comments, empty and over-long lines, NUL bytes, odd
// numbers, texture names of every length and files that end early; both
// readings, and the loader reading the same bytes from memory, must leave the
// same store and registry.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "world/world_file.h"

namespace {

// What a load leaves behind, compared bit for bit.
struct Store {
  bool succeeded = false;
  std::vector<Triangle> triangles;
  std::vector<std::string> names;
  int finish = -2;
};

bool SameBits(const Store& a, const Store& b) {
  if (a.succeeded != b.succeeded || a.names != b.names || a.finish != b.finish ||
      a.triangles.size() != b.triangles.size()) {
    return false;
  }
  return a.triangles.empty() ||
         std::memcmp(a.triangles.data(), b.triangles.data(), a.triangles.size() * sizeof(Triangle)) == 0;
}

// fgets on a text-mode stream: at most size - 1 characters, stopping after
// the LF, and a CR directly before the LF dropped. Null at the end.
char* PlainLine(char* line, int size, FILE* file) {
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

// Comment lines and empty lines are skipped; at the end the line is empty.
void PlainDataLine(FILE* file, char* line) {
  do {
    if (PlainLine(line, 255, file) == nullptr) {
      line[0] = '\0';
      return;
    }
  } while (line[0] == '/' || line[0] == '\n');
}

// The world file read the plain way, in the working directory.
Store PlainLoad() {
  Store store;
  FILE* file = std::fopen("data/world.txt", "rb");
  if (file == nullptr) return store;
  unsigned char mark[3] = {0, 0, 0};
  if (std::fread(mark, 1, 3, file) != 3 || mark[0] != 0xEF || mark[1] != 0xBB || mark[2] != 0xBF) {
    std::rewind(file);
  }
  char line[256];
  PlainDataLine(file, line);
  long long declared = -1;
  if (std::strncmp(line, "NUMPOLLIES", 10) == 0) {
    char* end = nullptr;
    declared = std::strtoll(line + 10, &end, 10);
    if (end == line + 10) declared = -1;
  }
  store.succeeded = declared >= 0;
  float x = 0, y = 0, z = 0, u = 0, v = 0;
  for (long long i = 0; i < declared; ++i) {
    Triangle triangle;
    for (Vertex& corner : triangle.vertex) {
      PlainDataLine(file, line);
      std::sscanf(line, "%f %f %f %f %f", &x, &y, &z, &u, &v);
      corner = Vertex{-x, y, z, u, v};
    }
    if (PlainLine(line, 256, file) == nullptr) break;
    if (line[0] == '#') {
      const size_t length = std::strlen(line);
      if (line[length - 1] == '\n' || line[length - 1] == '\r') line[length - 1] = '\0';
      const std::string name = std::string(line + 1).substr(0, 19);
      size_t position = 0;
      while (position < store.names.size() && store.names[position] != name) ++position;
      if (position == store.names.size()) store.names.push_back(name);
      triangle.texture = static_cast<int32_t>(position);
    } else {
      triangle.texture = -1;
    }
    store.triangles.push_back(triangle);
  }
  std::fclose(file);
  size_t finish = 0;
  while (finish < store.names.size() && store.names[finish] != "FINISH.BMP") ++finish;
  store.finish = static_cast<int>(finish);
  return store;
}

// What the load left in the game's globals.
Store Loaded() {
  Store store;
  store.succeeded = LastWorldLoadSucceeded();
  store.triangles.assign(g_triangles, g_triangles + g_triangleCount);
  for (TextureNode* node = g_textureHead; node != nullptr; node = node->next) {
    store.names.push_back(node->fileName);
  }
  store.finish = g_game->finishTexture;
  return store;
}

Store GameLoad() {
  g_game->ResetTextureList();
  vl::ClearMessageBoxLog();
  g_game->LoadWorld();
  return Loaded();
}

// The bytes loaded from memory, as a route's walk loads them, in a folder
// with no world file. No texture file is opened, so the only box is the one
// for a header the game cannot use; *boxesRight tells.
Store MemoryLoad(const std::string& text, bool* boxesRight) {
  g_game->ResetTextureList();
  vl::ClearMessageBoxLog();
  g_game->LoadWorldForWalking(text.data(), text.size());
  *boxesRight = vl::MessageBoxLog().size() == (LastWorldLoadSucceeded() ? 0u : 1u);
  for (TextureNode* node = g_textureHead; node != nullptr; node = node->next) {
    *boxesRight = *boxesRight && node->glTexture == 0;
  }
  return Loaded();
}

// Writes random world files; most of each is well formed, the rest is what
// hand editing and foreign editors leave behind.
class WorldWriter {
 public:
  explicit WorldWriter(uint32_t seed) : random_(seed) {}

  std::string World(int blocks) {
    std::string text;
    if (Pick(10) == 0) text += "\xEF\xBB\xBF";
    Skipped(&text);
    const int declared = Pick(8) == 0 ? blocks + Pick(5) - 2 : blocks;
    switch (Pick(20)) {
      case 0: Line(&text, "NUMPOLIES " + std::to_string(declared)); break;
      case 1: Line(&text, "NUMPOLLIES\t" + std::to_string(declared) + " triangles"); break;
      case 2: Line(&text, "NUMPOLLIES -1"); break;
      default: Line(&text, "NUMPOLLIES " + std::to_string(declared)); break;
    }
    for (int i = 0; i < blocks; ++i) {
      for (int corner = 0; corner < 3; ++corner) {
        Skipped(&text);
        Line(&text, VertexLine());
      }
      Line(&text, TextureLine());
    }
    if (Pick(3) == 0 && !text.empty() && text.back() == '\n') {
      text.pop_back();
      if (!text.empty() && text.back() == '\r' && Pick(2) == 0) text.pop_back();
    }
    if (Pick(6) == 0) text.resize(static_cast<size_t>(Pick(static_cast<int>(text.size()) + 1)));
    return text;
  }

 private:
  int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  void Line(std::string* text, const std::string& line) {
    *text += line;
    switch (Pick(12)) {
      case 0: *text += "\r\n"; break;
      case 1: *text += "\r"; break;      // a lone CR is part of the line
      case 2: *text += "\r\r\n"; break;
      default: *text += "\n"; break;
    }
  }

  void Skipped(std::string* text) {
    while (Pick(5) == 0) {
      switch (Pick(4)) {
        case 0: Line(text, ""); break;
        case 1: Line(text, "// comment " + std::to_string(Pick(100))); break;
        case 2: Line(text, "/" + std::string(static_cast<size_t>(250 + Pick(20)), '-')); break;
        default: Line(text, "/1 2 3 4 5"); break;
      }
    }
  }

  std::string Number() {
    switch (Pick(30)) {
      case 0: return "inf";
      case 1: return "-nan";
      case 2: return "0x1.8p1";
      case 3: return "1e";
      case 4: return "1e50";
      case 5: return "1e-50";
      case 6: return "abc";
      case 7: return "123456789.123456789";
      default: {
        std::string out = Pick(2) ? "-" : "";
        out += std::to_string(Pick(1000));
        if (Pick(3)) out += "." + std::to_string(Pick(100000));
        return out;
      }
    }
  }

  std::string VertexLine() {
    std::string line;
    switch (Pick(25)) {
      case 0: return "   ";
      case 1: return std::string("1 2\0 3 4 5", 10);
      case 2: return "1 2 3";
      case 3:  // long enough to be read in pieces, some right at the limit
        line = "1 2 3 4 5";
        line += std::string(static_cast<size_t>(240 + Pick(280)), ' ');
        return line + "6 7 8 9 10";
      default:
        if (Pick(4) == 0) line += std::string(static_cast<size_t>(Pick(4)), Pick(2) ? ' ' : '\t');
        for (int n = 0; n < 5; ++n) line += (n ? " " : "") + Number();
        if (Pick(15) == 0) line += " trailing words";
        if (Pick(10) == 0) line.resize(static_cast<size_t>(250 + Pick(7)), ' ');
        return line;
    }
  }

  std::string TextureLine() {
    static const char* const kNames[] = {"WALL.BMP", "FLOOR.BMP", "FINISH.BMP", "finish.bmp",
                                         "",         "FINISH.BM", "A_NAME_OF_TWENTY_SIX_CHARS"};
    switch (Pick(12)) {
      case 0: return "";
      case 1: return "// not a texture";
      case 2: return "none";
      case 3: return std::string("#WA\0LL.BMP", 10);
      case 4: return "#" + std::string(static_cast<size_t>(250 + Pick(10)), 'N');
      default: return std::string("#") + kNames[Pick(7)];
    }
  }

  std::mt19937 random_;
};

class WorldLoaderEquivalence : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    g_game = new MazeGame(25.0f, 1024, 768, 16);
    dir_ = vt::MakeScratchDir("world_loader_equivalence");
  }
  void TearDown() override { vt::ResetGameState(); }

  // Loads `text` both ways, and from memory; empty when all three agree.
  std::string Compare(const std::string& text) {
    vt::WriteFile(dir_ + "/data/world.txt", text);
    Store plain, game;
    {
      vt::ScopedChdir here(dir_);
      plain = PlainLoad();
      game = GameLoad();
    }
    vt::ScopedChdir nowhere(empty_);
    bool boxesRight = false;
    const Store memory = MemoryLoad(text, &boxesRight);
    std::string problem;
    if (!SameBits(plain, game)) problem += Counts(plain, "plain") + "; " + Counts(game, "loader");
    if (!SameBits(plain, memory))
      problem += Counts(plain, " plain") + "; " + Counts(memory, "from memory");
    if (!boxesRight) problem += " the load from memory opened a texture";
    return problem;
  }

  static std::string Counts(const Store& store, const std::string& how) {
    return how + ": " + std::to_string(store.triangles.size()) + " triangles, " +
           std::to_string(store.names.size()) + " names";
  }

  std::string dir_;
  std::string empty_ = vt::MakeScratchDir("world_loader_equivalence_empty");
};

TEST_F(WorldLoaderEquivalence, GeneratedWorldsLoadAsThePlainReadingDoes) {
  WorldWriter writer(7051u);
  int failures = 0;
  for (int i = 0; i < 400 && failures < 5; ++i) {
    const std::string text = writer.World(i % 40);
    const std::string problem = Compare(text);
    if (!problem.empty()) {
      const std::string kept = dir_ + "/failed_" + std::to_string(i) + ".txt";
      vt::WriteFile(kept, text);
      ADD_FAILURE() << problem << " (file kept as " << kept << ")";
      ++failures;
    }
  }
}

// Hand-made files at the edges of the line rules.
TEST_F(WorldLoaderEquivalence, TrickyWorldsLoadAsThePlainReadingDoes) {
  const std::string kCorner = "1 2 3 0.5 1\n";
  const std::string block = kCorner + kCorner + kCorner + "#A.BMP\n";
  const std::string longComment = "/" + std::string(300, '-') + "7 7 7 7 7\n";
  const struct {
    const char* label;
    std::string text;
  } cases[] = {
      {"comments and empty lines before the header and corners",
       "// a world\n\nNUMPOLLIES 2\n// first\n" + block + "\n" + kCorner + "\n" + kCorner + kCorner + "none\n"},
      {"CR LF line ends", "NUMPOLLIES 1\r\n1 2 3 4 5\r\n6 7 8 9 10\r\n1 1 1 1 1\r\n#B.BMP\r\n"},
      {"a byte-order mark", "\xEF\xBB\xBFNUMPOLLIES 1\n" + block},
      {"a comment longer than one read",
       "NUMPOLLIES 2\n" + longComment + kCorner + kCorner + "#A.BMP\n" + block},
      {"a texture line longer than one read",
       "NUMPOLLIES 2\n" + kCorner + kCorner + kCorner + "#" + std::string(300, 'N') + "\n" + block},
      {"a last texture line without a line end", "NUMPOLLIES 1\n" + kCorner + kCorner + kCorner + "#FINISH.BMP"},
      {"a last texture line ending in a lone CR", "NUMPOLLIES 1\n" + kCorner + kCorner + kCorner + "#FINISH.BMP\r"},
      {"a CR before the CR LF", "NUMPOLLIES 1\n" + kCorner + kCorner + kCorner + "#C.BMP\r\r\n"},
      {"a line of spaces as a corner", "NUMPOLLIES 2\n" + kCorner + "   \n" + kCorner + kCorner + "#A.BMP\n" + block},
      {"a blank line before a texture line", "NUMPOLLIES 3\n" + kCorner + kCorner + kCorner + "\n#A.BMP\n" + block + block},
      {"the file ends inside a block", "NUMPOLLIES 3\n" + block + kCorner + kCorner},
      {"lines of exactly one read", "NUMPOLLIES 2\n1 2 3 4 5" + std::string(245, ' ') + "\n" + kCorner + kCorner +
                                     "#" + std::string(254, 'T') + "\n" + block},
      {"lines one character longer than a read",
       "NUMPOLLIES 2\n/" + std::string(253, '-') + "7\n" + kCorner + kCorner + kCorner + "#" +
           std::string(254, 'T') + "9\n" + kCorner + kCorner + "#A.BMP\n"},
      {"names that differ in case, and a cut name",
       "NUMPOLLIES 3\n" + block + kCorner + kCorner + kCorner + "#a.bmp\n" + kCorner + kCorner + kCorner +
           "#ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"},
      {"numbers that do not convert or are not finite",
       "NUMPOLLIES 1\n1 2 3 4 5\n6 x 8 9 10\nnan inf 1e39 -1e39 0\n#A.BMP\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Compare(c.text), "") << c.label;
}

// Large enough that lines straddle the reader's buffer refills many times.
TEST_F(WorldLoaderEquivalence, LargeWorldsLoadAsThePlainReadingDoes) {
  WorldWriter writer(99u);
  for (int blocks : {3000, 7000}) {
    const std::string text = writer.World(blocks);
    EXPECT_EQ(Compare(text), "") << blocks << " blocks";
  }
}

// A last corner line without its line end, far into the file: the reader's
// buffer holds bytes of earlier lines after it, digits and line ends among
// them, which must not be read as more of it.
TEST_F(WorldLoaderEquivalence, ALastCornerLineEndsWhereTheFileDoes) {
  std::string text = "NUMPOLLIES 30000\n";
  for (int i = 0; text.size() < (size_t(3) << 18); ++i) {
    const std::string n = std::to_string(i % 97);
    text += n + ".5 -" + n + " 3.25 0 1\n" + n + " 2 -0.75 1 0\n1 " + n + "9 3 0 0\n#A.BMP\n";
  }
  for (const char* last : {"7 8 9 1 0", "7 8 9 1 0\r", "7 8 9 1", "-7.5 8 9 1 4", "7 8 9 1 0 "}) {
    EXPECT_EQ(Compare(text + last), "") << "last line \"" << last << "\"";
  }
}

}  // namespace
