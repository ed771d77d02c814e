// The check command's following of the game's own reads: the lines every
// corner and texture came from, and what the loader left unread.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "tools/reading/world_lines.h"

namespace {

class WorldLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    g_game = new MazeGame(25.0f, 1024, 768, 16);
    dir_ = vt::MakeScratchDir(std::string("tool_world_lines_") +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ + "/data/textures");
  }
  void TearDown() override {
    SetWorldLoadWatcher(nullptr);
    vt::ResetGameState();
  }

  // Loads the text with the game's loader (no texture file exists, so no GL
  // call is made), following its reads.
  struct Followed {
    WorldLines lines;
    std::vector<TriangleRead> triangles;
    std::vector<bool> nextIsTexture;
  };
  void Follow(const std::string& text, Followed* out) {
    vt::WriteFile(dir_ + "/data/world.txt", text);
    out->lines.onTriangle = [out](size_t i, const TriangleRead& t, bool next) {
      EXPECT_EQ(i, out->triangles.size());
      out->triangles.push_back(t);
      out->nextIsTexture.push_back(next);
    };
    vt::ScopedChdir here(dir_);
    g_game->ResetTextureList();
    SetWorldLoadWatcher(&out->lines);
    g_game->LoadWorld();
    SetWorldLoadWatcher(nullptr);
  }

  std::string dir_;
};

const std::string kCorner = "1 2 3 0.5 1\n";

TEST_F(WorldLinesTest, NamesTheLinesOfEveryRead) {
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
  Followed followed;
  Follow(text, &followed);
  const WorldLines& read = followed.lines;
  EXPECT_EQ(read.headerLine, 2);
  ASSERT_EQ(followed.triangles.size(), 2u);
  const TriangleRead& first = followed.triangles[0];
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
  const TriangleRead& second = followed.triangles[1];
  EXPECT_EQ(second.corner[0].line, 8);
  EXPECT_EQ(second.texture.line, 11);
  EXPECT_EQ(second.texture.kind, TextureLineKind::Blank);
  EXPECT_EQ(read.trailingLine, 12);
  EXPECT_EQ(second.texture.position, -1);
  EXPECT_EQ(first.texture.position, 0);
  EXPECT_EQ(read.registryLine, std::vector<int>{7});
  // The line after the last triangle starts with '#', as does none after the first.
  EXPECT_EQ(followed.nextIsTexture, (std::vector<bool>{false, true}));
}

TEST_F(WorldLinesTest, CountsWhatIsMissingAndWhatFollows) {
  const std::string block = kCorner + kCorner + kCorner + "#A.BMP\n";
  Followed short_;
  Follow("NUMPOLLIES 4\n" + block + block + kCorner, &short_);
  EXPECT_TRUE(short_.lines.endedEarly);
  EXPECT_EQ(short_.triangles.size(), 2u);
  EXPECT_EQ(short_.lines.partialLine, 10);
  // The lines of a dropped block are not taken as what follows the last.
  EXPECT_EQ(short_.nextIsTexture.back(), false);

  Followed between;
  Follow("NUMPOLLIES 3\n" + block + "// end\n", &between);
  EXPECT_TRUE(between.lines.endedEarly);
  EXPECT_EQ(between.lines.partialLine, 0);

  Followed more;
  Follow("NUMPOLLIES 1\n" + block + "// more\n" + block + block + "notes\n", &more);
  EXPECT_FALSE(more.lines.endedEarly);
  EXPECT_EQ(more.lines.trailingLine, 7);
  EXPECT_EQ(more.lines.trailingBlocks, 2);

  const struct {
    const char* text;
    HeaderState state;
    int line;
  } headers[] = {
      {"NUMPOLLIES\n", HeaderState::NoNumber, 1},
      {"\n// x\nNUMPOLLIES -2\n", HeaderState::Negative, 3},
      {" NUMPOLLIES 2\n", HeaderState::Missing, 1},
      {"", HeaderState::Missing, 0},
  };
  for (const auto& h : headers) {
    Followed followed;
    Follow(h.text, &followed);
    EXPECT_EQ(followed.lines.header, h.state) << h.text;
    EXPECT_EQ(followed.lines.headerLine, h.line) << h.text;
  }
}

}  // namespace
