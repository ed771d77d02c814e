// Reading data/world.txt: the line rules, texture positions, the finish
// texture, and what a broken file leaves behind. No texture file exists in
// these worlds, so every name costs one "Error loading jpg file." box.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "world/world_file.h"

namespace {

struct Corner {
  float x, y, z, u, v;
};

bool operator==(const Corner& a, const Corner& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.u == b.u && a.v == b.v;
}

std::ostream& operator<<(std::ostream& out, const Corner& c) {
  return out << "(" << c.x << " " << c.y << " " << c.z << " " << c.u << " " << c.v << ")";
}

// What one load left in the game's globals.
struct Loaded {
  bool succeeded = false;
  std::vector<int> textures;              // per triangle
  std::vector<std::vector<Corner>> corners;  // per triangle, three each
  std::vector<std::string> names;         // registry, head first
  std::vector<unsigned> glTextures;       // registry, head first
  int finish = -2;
  std::vector<vl::MessageBoxRecord> boxes;
};

std::string ToCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string SafeName(std::string name) {
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name;
}

class WorldFile : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    g_game = new MazeGame(25.0f, 1024, 768, 16);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = vt::MakeScratchDir(SafeName(std::string("world_file_") + info->test_suite_name() + "_" +
                                       info->name()));
    std::filesystem::create_directories(dir_ + "/data/textures");
  }

  void TearDown() override { vt::ResetGameState(); }

  void WriteWorld(const std::string& text) { vt::WriteFile(dir_ + "/data/world.txt", text); }

  // Loads the world as the scene set-up does: registry emptied first.
  Loaded LoadHere() {
    vt::ScopedChdir here(dir_);
    g_game->ResetTextureList();
    vl::ClearMessageBoxLog();
    g_game->LoadWorld();
    return Collect();
  }

  Loaded Load(const std::string& text) {
    WriteWorld(text);
    return LoadHere();
  }

  static Loaded Collect() {
    Loaded result;
    result.succeeded = LastWorldLoadSucceeded();
    for (int i = 0; i < g_triangleCount; ++i) {
      result.textures.push_back(g_triangles[i].texture);
      std::vector<Corner> corners;
      for (const Vertex& v : g_triangles[i].vertex) corners.push_back({v.x, v.y, v.z, v.u, v.v});
      result.corners.push_back(corners);
    }
    for (TextureNode* node = g_textureHead; node != nullptr; node = node->next) {
      result.names.push_back(node->fileName);
      result.glTextures.push_back(node->glTexture);
    }
    result.finish = g_game->finishTexture;
    result.boxes = vl::MessageBoxLog();
    return result;
  }

  std::string dir_;
};

TEST_F(WorldFile, WorkedExampleLoadsAsDescribed) {
  vt::ScopedChdir here(std::string(VELLAMOR_SOURCE_DIR) + "/tests/fixtures/worlds/worked_example");
  g_game->ResetTextureList();
  vl::ClearMessageBoxLog();
  g_game->LoadWorld();
  Loaded world = Collect();

  EXPECT_TRUE(world.succeeded);
  ASSERT_EQ(world.textures, (std::vector<int>{0, -1}));
  EXPECT_EQ(world.corners[0], (std::vector<Corner>{{3, 0, -3, 0, 1}, {3, 0, 3, 0, 0}, {-3, 0, 3, 1, 0}}));
  EXPECT_EQ(world.corners[1], (std::vector<Corner>{{3, 1, -3, 0, 1}, {3, 1, 3, 0, 0}, {-3, 1, 3, 1, 0}}));
  EXPECT_EQ(world.names, (std::vector<std::string>{"FINISH.BMP"}));
  EXPECT_EQ(world.finish, 0);
  // The picture is missing: its node stays, untextured, after one message.
  EXPECT_EQ(world.glTextures, (std::vector<unsigned>{0}));
  ASSERT_EQ(world.boxes.size(), 1u);
  EXPECT_EQ(world.boxes[0].text, "Error loading jpg file.");
}

// Which texture each triangle gets, which names the registry holds and where
// the finish is, for files that exercise the line rules. Every case is also
// loaded with CR LF line ends and must read the same.
struct TextureCase {
  const char* label;
  const char* text;
  std::vector<int> textures;
  std::vector<std::string> names;
  int finish;
};

const char kTri[] = "1 0 1 0 0\n2 0 2 1 0\n3 0 3 1 1\n";  // three vertex lines

std::string Tri(const char* textureLine) { return std::string(kTri) + textureLine; }

class WorldTextures : public WorldFile, public ::testing::WithParamInterface<TextureCase> {};

TEST_P(WorldTextures, ReadsTheSameWithLfAndCrLf) {
  const TextureCase& c = GetParam();
  for (bool crlf : {false, true}) {
    SCOPED_TRACE(crlf ? "CR LF" : "LF");
    Loaded world = Load(crlf ? ToCrLf(c.text) : std::string(c.text));
    EXPECT_TRUE(world.succeeded);
    EXPECT_EQ(world.textures, c.textures);
    EXPECT_EQ(world.names, c.names);
    EXPECT_EQ(world.finish, c.finish);
    // One message per name whose picture failed, and nothing else.
    EXPECT_EQ(world.boxes.size(), c.names.size());
  }
}

const std::string kCases[] = {
    // 0: comments and blank lines may stand before the header and every vertex line
    "// header next\n\n/also skipped\nNUMPOLLIES 1\n// a\n1 0 1 0 0\n\n2 0 2 1 0\n/ b\n\n3 0 3 1 1\n#WALL.BMP\n",
    // 1: a comment in place of the texture line is the texture line; the name
    // after it is then read as a vertex line of the next triangle
    "NUMPOLLIES 2\n" + Tri("// no texture\n") + "#WALL.BMP\n" + kTri + "#DOOR.BMP\n",
    // 2: an empty texture line is not skipped either
    "NUMPOLLIES 2\n" + Tri("\n") + Tri("#WALL.BMP\n"),
    // 3: a final texture line without LF keeps its whole name
    "NUMPOLLIES 1\n" + Tri("#FINISH.BMP"),
    // 4: the same name shares one node; a name differing in case does not
    "NUMPOLLIES 4\n" + Tri("#wall.bmp\n") + Tri("#WALL.BMP\n") + Tri("#wall.bmp\n") +
        Tri("#FINISH.BMP\n"),
    // 5: no triangles at all; what follows the header is never read
    "NUMPOLLIES 0\n" + Tri("#WALL.BMP\n"),
    // 6: lines after the last block are ignored
    "NUMPOLLIES 1\n" + Tri("#A.BMP\n") + Tri("#B.BMP\n") + "garbage\n",
    // 7: '#' alone names the empty name, a texture like any other
    "NUMPOLLIES 3\n" + Tri("#\n") + Tri("#X.JPG\n") + Tri("#\n"),
    // 8: a long name is cut to what the registry holds
    "NUMPOLLIES 2\n" + Tri("#ABCDEFGHIJKLMNOPQRSTUVWXYZ.BMP\n") + Tri("#ABCDEFGHIJKLMNOPQRS\n"),
    // 9: lower-case finish.bmp is not the finish; FINISH.BMP later is
    "NUMPOLLIES 3\n" + Tri("#finish.bmp\n") + Tri("#A.BMP\n") + Tri("#FINISH.BMP\n"),
    // 10: a line of spaces is no comment, and no texture line either
    "NUMPOLLIES 1\n" + Tri("   \n"),
    // 11: header forms: no space before the number, trailing words, a sign
    "NUMPOLLIES1 triangles\n" + Tri("#A.BMP\n"),
    "NUMPOLLIES   +2\n" + Tri("#A.BMP\n") + Tri("#B.BMP\n"),
    // 13: the file ends before the declared blocks: complete triangles only
    "NUMPOLLIES 3\n" + Tri("#A.BMP\n") + "4 0 4 0 0\n5 0 5 0 0\n",
    "NUMPOLLIES 3\n" + Tri("#A.BMP\n") + kTri,
    // 15: a count far beyond what the file holds
    "NUMPOLLIES 2147483647\n" + Tri("#A.BMP\n") + Tri("#FINISH.BMP\n"),
    "NUMPOLLIES 99999999999999999999\n" + Tri("#A.BMP\n"),
    // 17: a file that ends in a lone CR after its last name, as old Mac
    // editors leave it
    "NUMPOLLIES 2\n" + Tri("#A.BMP\n") + Tri("#FINISH.BMP\r"),
    // 18: a UTF-8 byte-order mark before the header, with and without comments
    "\xEF\xBB\xBFNUMPOLLIES 1\n" + Tri("#FINISH.BMP\n"),
    "\xEF\xBB\xBF// made on Windows\n\nNUMPOLLIES 1\n" + Tri("#A.BMP\n"),
};

INSTANTIATE_TEST_SUITE_P(
    Lines, WorldTextures,
    ::testing::Values(
        TextureCase{"SkippedLines", kCases[0].c_str(), {0}, {"WALL.BMP"}, 1},
        TextureCase{"CommentAsTextureLine", kCases[1].c_str(), {-1, -1}, {}, 0},
        TextureCase{"EmptyTextureLine", kCases[2].c_str(), {-1, 0}, {"WALL.BMP"}, 1},
        TextureCase{"FinalLineWithoutLf", kCases[3].c_str(), {0}, {"FINISH.BMP"}, 0},
        TextureCase{"DuplicatesAndCase", kCases[4].c_str(), {0, 1, 0, 2},
                    {"wall.bmp", "WALL.BMP", "FINISH.BMP"}, 2},
        TextureCase{"NoTriangles", kCases[5].c_str(), {}, {}, 0},
        TextureCase{"TrailingLines", kCases[6].c_str(), {0}, {"A.BMP"}, 1},
        TextureCase{"EmptyName", kCases[7].c_str(), {0, 1, 0}, {"", "X.JPG"}, 2},
        TextureCase{"LongName", kCases[8].c_str(), {0, 0}, {"ABCDEFGHIJKLMNOPQRS"}, 1},
        TextureCase{"FinishIsCaseSensitive", kCases[9].c_str(), {0, 1, 2},
                    {"finish.bmp", "A.BMP", "FINISH.BMP"}, 2},
        TextureCase{"SpacesAsTextureLine", kCases[10].c_str(), {-1}, {}, 0},
        TextureCase{"HeaderWithoutSpace", kCases[11].c_str(), {0}, {"A.BMP"}, 1},
        TextureCase{"HeaderWithSign", kCases[12].c_str(), {0, 1}, {"A.BMP", "B.BMP"}, 2},
        TextureCase{"EndsInsideVertexLines", kCases[13].c_str(), {0}, {"A.BMP"}, 1},
        TextureCase{"EndsBeforeTextureLine", kCases[14].c_str(), {0}, {"A.BMP"}, 1},
        TextureCase{"HugeCount", kCases[15].c_str(), {0, 1}, {"A.BMP", "FINISH.BMP"}, 1},
        TextureCase{"CountBeyond32Bits", kCases[16].c_str(), {0}, {"A.BMP"}, 1},
        TextureCase{"FinalLoneCr", kCases[17].c_str(), {0, 1}, {"A.BMP", "FINISH.BMP"}, 1},
        TextureCase{"ByteOrderMark", kCases[18].c_str(), {0}, {"FINISH.BMP"}, 0},
        TextureCase{"ByteOrderMarkThenComments", kCases[19].c_str(), {0}, {"A.BMP"}, 1}),
    [](const ::testing::TestParamInfo<TextureCase>& info) { return std::string(info.param.label); });

TEST_F(WorldFile, VertexLinesNegateXAndKeepUnconvertedNumbers) {
  Loaded world = Load(
      "NUMPOLLIES 2\n"
      "   \n"               // nothing converts: the variables still hold 0
      "1 2 3 0.5 1\n"
      "7 8 junk\n"          // x and y convert, z u v repeat
      "#A\n"
      "  -4.25e1\t5 6 7 8 and more\n"
      "   \n"               // a line of spaces repeats the previous corner
      "\t9 9 9 9 9\n"
      "none\n");
  ASSERT_EQ(world.corners.size(), 2u);
  EXPECT_EQ(world.corners[0], (std::vector<Corner>{{-0.0f, 0, 0, 0, 0}, {-1, 2, 3, 0.5f, 1}, {-7, 8, 3, 0.5f, 1}}));
  EXPECT_EQ(world.corners[1], (std::vector<Corner>{{42.5f, 5, 6, 7, 8}, {42.5f, 5, 6, 7, 8}, {-9, 9, 9, 9, 9}}));
}

// A vertex line of L characters before its LF: lines longer than 254
// characters with the LF arrive in pieces, and each piece counts as a line.
TEST_F(WorldFile, LongVertexLinesAreReadInPieces) {
  struct Case {
    size_t length;
    std::vector<Corner> corners;
  };
  const Corner three{-3, 3, 3, 3, 3}, four{-4, 4, 4, 4, 4}, five{-5, 5, 5, 5, 5};
  const Case cases[] = {
      {253, {three, four, five}},  // 254 with the LF: one read
      {254, {three, four, five}},  // the LF comes alone, an empty line: skipped
      {255, {three, three, four}}, // " \n" is a line of spaces: converts nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string longLine = "3 3 3 3 3";
    longLine.resize(c.length, ' ');
    Loaded world = Load("NUMPOLLIES 1\n" + longLine + "\n4 4 4 4 4\n5 5 5 5 5\n#T\n");
    ASSERT_EQ(world.corners.size(), 1u);
    EXPECT_EQ(world.corners[0], c.corners);
  }
}

// A world that cannot be used shows one clear box and leaves an empty world,
// so the game still starts.
TEST_F(WorldFile, UnusableFileShowsOneMessageAndGivesAnEmptyWorld) {
  struct Case {
    const char* label;
    const char* text;  // null: no world file at all
    const char* message;
  };
  const char* cannotOpen = "Cannot open the world file data/world.txt.";
  const char* noHeader = "The world file data/world.txt has no NUMPOLLIES header.";
  const char* noNumber = "The world file data/world.txt has a NUMPOLLIES header without a number.";
  const char* negative = "The world file data/world.txt declares a negative number of triangles.";
  const Case cases[] = {
      {"missing", nullptr, cannotOpen},
      {"empty", "", noHeader},
      {"only comments", "// nothing\n\n", noHeader},
      {"vertex line first", "1 0 1 0 0\n", noHeader},
      {"indented header", " NUMPOLLIES 1\n", noHeader},
      {"lower case", "numpollies 1\n", noHeader},
      {"no number", "NUMPOLLIES\n1 0 1 0 0\n", noNumber},
      {"not a number", "NUMPOLLIES two\n", noNumber},
      {"negative", "NUMPOLLIES -1\n1 0 1 0 0\n2 0 2 1 0\n3 0 3 1 1\n#A\n", negative},
      {"hugely negative", "NUMPOLLIES -99999999999999999999\n", negative},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A previous good load must not survive a bad one.
    Load("NUMPOLLIES 1\n" + Tri("#A.BMP\n"));
    ASSERT_EQ(g_triangleCount, 1);
    std::filesystem::remove(dir_ + "/data/world.txt");
    if (c.text != nullptr) WriteWorld(c.text);
    Loaded world = LoadHere();

    EXPECT_FALSE(world.succeeded);
    EXPECT_EQ(g_triangles, nullptr);
    EXPECT_EQ(g_triangleCount, 0);
    EXPECT_TRUE(world.names.empty());
    EXPECT_EQ(world.finish, 0);
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].text, c.message);
    EXPECT_EQ(world.boxes[0].caption, "ERROR");
    EXPECT_EQ(world.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
  }
}

// Only a regular file is a world: a folder, a FIFO (which would wait for a
// writer) or a device (which never ends) cannot be opened.
TEST_F(WorldFile, WorldFileThatIsNotARegularFileCannotBeOpened) {
  namespace fs = std::filesystem;
  const std::string world = dir_ + "/data/world.txt";
  const std::function<void()> makers[] = {
      [&] { fs::create_directories(world); },
      [&] { ASSERT_EQ(mkfifo(world.c_str(), 0644), 0); },
      [&] { fs::create_symlink("/dev/zero", world); },
      [&] { fs::create_symlink("/dev/tty", world); },
  };
  for (size_t i = 0; i < std::size(makers); ++i) {
    SCOPED_TRACE(i);
    fs::remove_all(world);
    makers[i]();
    Loaded loaded = LoadHere();
    EXPECT_FALSE(loaded.succeeded);
    ASSERT_EQ(loaded.boxes.size(), 1u);
    EXPECT_EQ(loaded.boxes[0].text, "Cannot open the world file data/world.txt.");
  }
}

TEST_F(WorldFile, LoadingAgainReplacesTheStore) {
  Loaded first = Load("NUMPOLLIES 2\n" + Tri("#A\n") + Tri("#B\n"));
  ASSERT_EQ(first.textures, (std::vector<int>{0, 1}));
  // Positions count afresh from the head after the reset.
  Loaded second = Load("NUMPOLLIES 1\n" + Tri("#B\n"));
  EXPECT_EQ(second.textures, (std::vector<int>{0}));
  EXPECT_EQ(second.names, (std::vector<std::string>{"B"}));
  EXPECT_EQ(g_triangleCount, 1);
}

// ReadDataLine reads ahead through a buffer; what it did not use must be
// left in the file for the next read, whoever makes it.
TEST_F(WorldFile, ReadDataLineLeavesTheFileAfterTheLineItReturns) {
  WriteWorld("// comment\n\nfirst line\r\n/ skipped\nsecond\nrest\n");
  FILE* file = std::fopen((dir_ + "/data/world.txt").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  char line[256];
  EXPECT_EQ(g_game->ReadDataLine(file, line), 'f');
  EXPECT_STREQ(line, "first line\n");
  EXPECT_EQ(g_game->ReadDataLine(file, line), 's');
  EXPECT_STREQ(line, "second\n");
  char plain[16] = {0};
  ASSERT_NE(std::fgets(plain, sizeof(plain), file), nullptr);
  EXPECT_STREQ(plain, "rest\n");
  EXPECT_EQ(g_game->ReadDataLine(file, line), 0);
  EXPECT_STREQ(line, "");
  std::fclose(file);
}

}  // namespace
