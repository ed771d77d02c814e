// The check command's line-by-line reading of world files: for tricky files it
// must keep exactly what the game's own loader keeps, and name the lines
// every corner and texture came from.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "tools/world_lines.h"

namespace {

class WorldLines : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    g_game = new MazeGame(25.0f, 1024, 768, 16);
    dir_ = vt::MakeScratchDir(std::string("tool_world_lines_") +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ + "/data/textures");
  }
  void TearDown() override { vt::ResetGameState(); }

  // Loads the text with the game's loader (no texture file exists, so no GL
  // call is made) and compares it with the line reading.
  void ExpectSameAsGame(const std::string& label, const std::string& text) {
    SCOPED_TRACE(label);
    vt::WriteFile(dir_ + "/data/world.txt", text);
    {
      vt::ScopedChdir here(dir_);
      g_game->ResetTextureList();
      g_game->LoadWorld();
    }
    const WorldRead read = ReadWorldLines(text);
    ASSERT_EQ(read.triangles.size(), static_cast<size_t>(g_triangleCount));
    for (int i = 0; i < g_triangleCount; ++i) {
      EXPECT_EQ(read.triangles[i].texture.position, g_triangles[i].texture) << "triangle " << i;
      for (int c = 0; c < 3; ++c) {
        const Vertex& v = g_triangles[i].vertex[c];
        const float game[5] = {v.x, v.y, v.z, v.u, v.v};
        for (int k = 0; k < 5; ++k) {
          const float mine = read.triangles[i].corner[c].stored[k];
          EXPECT_TRUE(mine == game[k] || (std::isnan(mine) && std::isnan(game[k])))
              << "triangle " << i << " corner " << c << " value " << k;
        }
      }
    }
    std::vector<std::string> names;
    for (TextureNode* node = g_textureHead; node != nullptr; node = node->next) {
      names.push_back(node->fileName);
    }
    EXPECT_EQ(read.registry, names);
  }

  std::string dir_;
};

const std::string kCorner = "1 2 3 0.5 1\n";

TEST_F(WorldLines, KeepsWhatTheGamesLoaderKeeps) {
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
  for (const auto& c : cases) ExpectSameAsGame(c.label, c.text);
}

TEST_F(WorldLines, NamesTheLinesOfEveryRead) {
  const std::string text =
      "// comment\r\n"                       // 1
      "NUMPOLLIES 2\r\n"                     // 2
      "\r\n"                                 // 3
      "1 0 0 0 0\r\n"                        // 4
      "/" + std::string(300, 'x') + "\r\n"   // 5: a comment of two reads; the rest is a corner
      "0 0 1 0 0\r\n"                        // 6
      "#WALL.BMP\r\n"                        // 7
      "0 0 0 0 0\r\n"                        // 8
      "1 0 0 0 0\r\n"                        // 9
      "0 0 1 0 0\r\n"                        // 10
      "\r\n"                                 // 11: the texture line
      "#FINISH.BMP\r\n";                     // 12: ignored after two triangles
  const WorldRead read = ReadWorldLines(text);
  EXPECT_EQ(read.headerLine, 2);
  ASSERT_EQ(read.triangles.size(), 2u);
  const TriangleRead& first = read.triangles[0];
  EXPECT_EQ(first.corner[0].line, 4);
  // The rest of the long comment does not start with '/' and becomes a corner.
  EXPECT_EQ(first.corner[1].line, 5);
  EXPECT_EQ(first.corner[1].converted, 0);
  EXPECT_EQ(first.corner[2].line, 6);
  EXPECT_EQ(first.texture.line, 7);
  EXPECT_EQ(first.texture.kind, TextureLineKind::Name);
  EXPECT_EQ(first.texture.name, "WALL.BMP");
  ASSERT_EQ(read.longLines.size(), 1u);
  EXPECT_EQ(read.longLines[0].line, 5);
  EXPECT_EQ(read.longLines[0].length, 301u);
  const TriangleRead& second = read.triangles[1];
  EXPECT_EQ(second.corner[0].line, 8);
  EXPECT_EQ(second.texture.line, 11);
  EXPECT_EQ(second.texture.kind, TextureLineKind::Blank);
  EXPECT_EQ(read.trailingLine, 12);
  EXPECT_EQ(read.registry, std::vector<std::string>{"WALL.BMP"});
  EXPECT_EQ(read.registryLine, std::vector<int>{7});
}

TEST_F(WorldLines, CountsWhatIsMissingAndWhatFollows) {
  const std::string block = kCorner + kCorner + kCorner + "#A.BMP\n";
  WorldRead short_ = ReadWorldLines("NUMPOLLIES 4\n" + block + block + kCorner);
  EXPECT_TRUE(short_.endedEarly);
  EXPECT_EQ(short_.triangles.size(), 2u);
  EXPECT_EQ(short_.partialLine, 10);

  WorldRead between = ReadWorldLines("NUMPOLLIES 3\n" + block + "// end\n");
  EXPECT_TRUE(between.endedEarly);
  EXPECT_EQ(between.partialLine, 0);

  WorldRead more = ReadWorldLines("NUMPOLLIES 1\n" + block + "// more\n" + block + block + "notes\n");
  EXPECT_FALSE(more.endedEarly);
  EXPECT_EQ(more.trailingLine, 7);
  EXPECT_EQ(more.trailingBlocks, 2);

  EXPECT_EQ(ReadWorldLines("NUMPOLLIES\n").header, HeaderState::NoNumber);
  EXPECT_EQ(ReadWorldLines("\n// x\nNUMPOLLIES -2\n").header, HeaderState::Negative);
  EXPECT_EQ(ReadWorldLines("\n// x\nNUMPOLLIES -2\n").headerLine, 3);
  EXPECT_EQ(ReadWorldLines(" NUMPOLLIES 2\n").header, HeaderState::Missing);
  EXPECT_EQ(ReadWorldLines("").headerLine, 0);
}

}  // namespace
