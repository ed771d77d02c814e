// Random mazes over many seeds and every size up to the limit: each checks
// clean, its route reaches the finish through the game's own motion, it
// stays within the frame budget, and one seed always gives the same bytes.
// The shared maze code's rules for hand-drawn maps are held by a table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "tools/maze/maze_cells.h"
#include "tools/maze/maze_files.h"
#include "tools/maze/maze_generate.h"
#include "tools/maze/image_world.h"
#include "tools/maze/maze_route.h"
#include "tools/maze/maze_world.h"
#include "tools/reading/picture_reader.h"
#include "tools/reading/png_file.h"
#include "tools/reading/replay_script.h"
#include "tools/reading/world_walk.h"
#include "tools/commands/tool_commands.h"
#include "tools/maze/world_folder.h"

namespace {

// The build supplies this path; the tests take the game's data folder and the example picture from
// under it.
const std::string kSource = VELLAMOR_SOURCE_DIR;

// The arguments of one MakeMazeFiles call; sides are in cells.
struct MazeCase {
  uint64_t seed;
  int width, height, stairs;
};

// 200 seeds: both ends of the size range, then sizes and stair counts spread
// over it.
std::vector<MazeCase> Cases() {
  // Both ends are included, so seed % span added to the smallest side never passes the largest.
  const int span = maze::kMaxMazeSide - maze::kMinMazeSide + 1;
  std::vector<MazeCase> cases{{0, 2, 2, 2},
                              {1, maze::kMaxMazeSide, maze::kMaxMazeSide, maze::kMaxStairs},
                              {2, maze::kMaxMazeSide, 2, 3},
                              {3, 2, maze::kMaxMazeSide, 3}};
  for (uint64_t seed = 4; seed < 200; ++seed) {
    // Height steps by 11 where width steps by 1, so the two do not simply grow together. Stairs
    // run from 0 to kMaxStairs inclusive. Loop value 4 gives maze seed 4 * 7919 + 13 = 31689, well
    // clear of the fixed seeds 0 to 3.
    cases.push_back({seed * 7919 + 13, maze::kMinMazeSide + int(seed % span),
                     maze::kMinMazeSide + int(seed * 11 % span), int(seed % (maze::kMaxStairs + 1))});
  }
  return cases;
}

// Runs check on the world in `dir` (which loads it as the game does and
// leaves it loaded), then plays `route` on it: no finding, and the finish.
void CheckCleanAndWalk(const std::string& here, const std::string& dir,
                       const std::vector<ScriptLine>& route, size_t triangles) {
  // The directory change is scoped to this call, so one world's run does not set the starting
  // directory of the next.
  vt::ScopedChdir back(here);
  char command[] = "check";
  // The command takes main-style arguments, so the path is copied into a writable buffer with its
  // own terminator. The buffer must outlive the call.
  std::vector<char> path(dir.begin(), dir.end());
  path.push_back('\0');
  char* argv[] = {command, path.data(), nullptr};
  // Captured so that the findings can be printed with a failed status.
  testing::internal::CaptureStdout();
  const int status = RunCheckCommand(2, argv);
  const std::string findings = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0) << findings;
  // Ties the world now loaded to the one that was built, so the walk below is not made on a
  // partial or stale world. A failure returns from this helper only: the caller goes on, and the
  // window is left for TearDown.
  ASSERT_EQ(size_t(g_triangleCount), triangles);
  // Motion does not look at the window's state; only drawing does, and
  // these worlds are walked here, not watched.
  g_active = false;
  // The callback does nothing, since only the state after the last line of the route matters.
  PlayReplayScript(route, [](long) {});
  EXPECT_EQ(g_finished, 1);
  // The window is destroyed while g_game still refers to it, before the state is reset. TearDown
  // keeps the same order.
  g_game->DestroyGameWindow();
  vt::ResetGameState();
}

// The 200 cases in eight groups of every eighth case, each group a test of
// its own, so that they run side by side.
const int kGroups = 8;

class RandomMazes : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { vt::ResetGameState(); }
  void TearDown() override {
    // Needed when an assertion ends a walk early, before CheckCleanAndWalk has destroyed the
    // window itself.
    if (g_game != nullptr) g_game->DestroyGameWindow();
    vt::ResetGameState();
  }
};

TEST_P(RandomMazes, CheckCleanReachTheFinishAndFitTheFrameBudget) {
  const std::string scratch = vt::MakeScratchDir("random_mazes_" + std::to_string(GetParam()));
  const std::vector<MazeCase> cases = Cases();
  for (size_t i = size_t(GetParam()); i < cases.size(); i += kGroups) {
    const MazeCase& c = cases[i];
    SCOPED_TRACE("seed " + std::to_string(c.seed) + " " + std::to_string(c.width) + "x" +
                 std::to_string(c.height) + " stairs " + std::to_string(c.stairs));
    maze::MazeFiles files, again;
    std::string error;
    ASSERT_TRUE(maze::MakeMazeFiles(c.seed, c.width, c.height, c.stairs, &files, &error)) << error;
    ASSERT_TRUE(maze::MakeMazeFiles(c.seed, c.width, c.height, c.stairs, &again, &error));
    EXPECT_TRUE(files.world == again.world && files.route == again.route);
    EXPECT_LE(files.triangles, size_t(maze::kTriangleBudget));

    const std::string dir = scratch + "/" + std::to_string(c.seed);
    ASSERT_TRUE(WriteWorldFolder("maze", dir, files.world, files.route, kSource + "/data"));
    std::vector<ScriptLine> route;
    std::string why;
    ASSERT_TRUE(ParseReplayScript(files.route, &route, &why)) << why;

    CheckCleanAndWalk(scratch, dir, route, files.triangles);
    if (HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryEighth, RandomMazes, ::testing::Range(0, kGroups));

// Maze b changes only the seed and c only the height, so each argument is shown to matter by
// itself.
TEST(RandomMaze, SeedsAndSizesGiveDifferentMazes) {
  maze::MazeFiles a, b, c;
  std::string error;
  ASSERT_TRUE(maze::MakeMazeFiles(1, 12, 12, 2, &a, &error));
  ASSERT_TRUE(maze::MakeMazeFiles(2, 12, 12, 2, &b, &error));
  ASSERT_TRUE(maze::MakeMazeFiles(1, 12, 11, 2, &c, &error));
  EXPECT_NE(a.world, b.world);
  EXPECT_NE(a.world, c.world);
}

// The drawing is read back through CellMap, so it must also be valid map text. On a 9 by 7 map the
// start is the middle column, 9 / 2 = 4, of the last row, 6.
TEST(RandomMaze, IsPerfectWithTheStartCentredAndTheFinishFarthest) {
  for (uint64_t seed = 0; seed < 20; ++seed) {
    SCOPED_TRACE(seed);
    maze::CellMap map;
    std::string error;
    ASSERT_TRUE(map.Read(maze::RandomMazeDrawing(seed, 9, 7, 3), &error)) << error;
    EXPECT_EQ(map.start(), (maze::Cell{4, 6}));
    const maze::CellMap::Walk walk = map.WalkFromStart();
    // Every cell reached, and a tree: cells - 1 openings.
    EXPECT_EQ(walk.order.size(), size_t(63));
    int openings = 0;
    for (const maze::Cell& cell : walk.order) {
      // Each opening is seen from both of its cells, hence the halving below. With all 63 cells
      // reached, 62 openings leave no room for a loop.
      for (const maze::Cell& step : maze::kSteps) openings += !map.Closed(cell, step);
    }
    EXPECT_EQ(openings / 2, 62);
    const size_t longest = map.Path().size();
    for (const maze::Cell& cell : walk.order) {
      // Counts cells, not steps, so the start itself is the first one, to compare with the size of
      // Path().
      size_t length = 1;
      // Follows the links back to the start. In a tree there is just one way between two cells, so
      // this is the true distance. Another cell may tie with the finish but not lie farther away.
      for (maze::Cell at = cell; at != map.start(); at = walk.from[map.Index(at)]) ++length;
      EXPECT_LE(length, longest);
    }
  }
}

// Hand-drawn maps: what the world builder accepts and what it refuses.
TEST(MazeWorld, RefusesMapsWhoseHeightsDoNotMeetAtAStair) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    const char* error;  // nullptr: built
  };
  const Case cases[] = {
      {"a stair in a corridor", {"+--+--+--+", "|S  ^  F |", "+--+--+--+"}, nullptr},
      {"no finish", {"+--+--+", "|S    |", "+--+--+"}, "the map needs an S and an F"},
      {"a walled-off finish", {"+--+--+", "|S |F |", "+--+--+"}, "the finish cannot be reached"},
      {"a stair with a side opening",
       {"+--+--+--+", "|S  ^  F |", "+--+  +--+", "|  |  |  |", "+--+--+--+"},
       "a stair must be a straight corridor"},
      {"a stair turning a corner",
       {"+--+--+", "|S  ^ |", "+--+  +", "|  |F |", "+--+--+"},
       "a stair must be a straight corridor"},
      {"raised floor before a stair", {"+--+--+--+", "|S  =  F |", "+--+--+--+"},
       "raised floor before any stair"},
      {"ground after a stair", {"+--+--+--+--+", "|S  ^     F |", "+--+--+--+--+"},
       "cells above the stair must be = or F"},
      {"a loop past the stair's foot",
       {"+--+--+--+", "|S  ^  = |", "+  +--+  +", "|      F |", "+--+--+--+"},
       "the stair and raised floor must be a plain corridor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    maze::CellMap map;
    maze::MazeWorld world;
    std::string error;
    // The builder runs only on a map that was read, so the message comes from the first stage that
    // refuses. The string is new for each case and cannot hold an older message.
    const bool built = map.Read(c.rows, &error) &&
                       maze::BuildMazeWorld(map, maze::kRouteStairSteps, &world, &error);
    if (c.error == nullptr) {
      EXPECT_TRUE(built) << error;
    } else {
      EXPECT_FALSE(built);
      EXPECT_EQ(error, c.error);
    }
  }
}

// A picture from rows of '#' dark, '.' light, 'S' green, 'F' red, 'B'
// blue and '?' yellow pixels; 'b' brown, 'p' pink, 'd' dark red, 'o'
// orange, 'g' grey 128 and 's' a paler green, as smoothing paints beside
// green on white.
Picture Drawn(const std::vector<std::string>& rows) {
  struct Paint {
    char pixel;
    unsigned char rgb[3];
  };
  const Paint paints[] = {{'#', {40, 40, 40}},   {'.', {235, 235, 235}}, {'S', {0, 200, 0}},
                          {'F', {220, 0, 0}},    {'B', {30, 60, 230}},   {'?', {200, 200, 0}},
                          {'b', {139, 69, 19}},  {'p', {255, 170, 170}}, {'d', {128, 0, 0}},
                          {'o', {255, 128, 0}},  {'g', {128, 128, 128}}, {'s', {60, 240, 60}}};
  Picture picture;
  picture.width = int(rows[0].size());
  picture.height = int(rows.size());
  for (const std::string& row : rows) {
    for (char pixel : row) {
      for (const Paint& paint : paints) {
        if (paint.pixel == pixel) picture.rgb.insert(picture.rgb.end(), paint.rgb, paint.rgb + 3);
      }
    }
  }
  return picture;
}

// An open room of floor, `side` pixels with its border of wall, the start
// and the finish in opposite corners.
std::vector<std::string> Room(int side) {
  std::vector<std::string> rows(side, "#" + std::string(side - 2, '.') + "#");
  rows.front() = rows.back() = std::string(side, '#');
  rows[1][1] = 'S';
  rows[side - 2][side - 2] = 'F';
  return rows;
}

// Each pixel takes the nearest of the five colours within 100; the edges of
// that reach, and the example's own colours.
TEST(FromImageColours, NearestOfFiveWithinTheStatedDistance) {
  struct Case {
    unsigned char rgb[3];
    maze::PixelKind kind;
  };
  using K = maze::PixelKind;
  const Case cases[] = {
      {{0, 0, 0}, K::Wall},          {{57, 57, 57}, K::Wall},       {{58, 58, 58}, K::Unknown},
      {{255, 255, 255}, K::Floor},   {{198, 198, 198}, K::Floor},   {{197, 197, 197}, K::Unknown},
      {{128, 128, 128}, K::Unknown}, {{100, 100, 100}, K::Unknown}, {{0, 255, 0}, K::Start},
      {{0, 200, 0}, K::Start},       {{255, 0, 0}, K::Finish},      {{220, 0, 0}, K::Finish},
      {{0, 0, 255}, K::Raised},      {{30, 60, 230}, K::Raised},    {{139, 69, 19}, K::Unknown},
      {{255, 170, 170}, K::Unknown}, {{128, 0, 0}, K::Unknown},     {{255, 128, 0}, K::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rgb[0]) + "," + std::to_string(c.rgb[1]) + "," + std::to_string(c.rgb[2]));
    EXPECT_EQ(maze::KindOf(c.rgb), c.kind);
  }
}

// Adds nothing to the fixture; it gives these tests their own suite name with the same reset and
// window clean-up.
class FromImage : public RandomMazes {};

TEST_F(FromImage, GivesTheWorldOrTheErrorTheRulesSay) {
  Picture example;
  std::string error;
  ASSERT_EQ(ReadPicture(kSource + "/docs/maze-picture.png", maze::kPictureLimits, &example, &error),
            PictureRead::Ok)
      << error;
  struct Case {
    const char* what;
    Picture picture;
    const char* error;  // the message's start; nullptr: a world whose route reaches the finish
  };
  const Case cases[] = {
      {"the example", example, nullptr},
      {"the largest open room --help names", Drawn(Room(maze::kLargestOpenRoom)), nullptr},
      {"steps up and down on the way",
       Drawn({"#########", "#F......#", "#######.#", "#...B...#", "#.#######", "#..B.BB.#",
              "#######.#", "#S......#", "#########"}),
       nullptr},
      {"an unreachable finish",
       Drawn({"#######", "#F#...#", "###.#.#", "#...#S#", "#######"}),
       "the finish at (1, 1) cannot be reached from the start at (5, 3)"},
      {"two starts", Drawn({"#####", "#F..#", "#S.S#", "#####"}),
       "two green pixels, at (1, 2) and (3, 2)"},
      {"no start", Drawn({"#####", "#F..#", "#...#", "#####"}), "no green pixel"},
      {"no finish", Drawn({"#####", "#...#", "#.S.#", "#####"}), "no red pixel"},
      {"a pixel of no kind", Drawn({"#####", "#F?.#", "#.S.#", "#####"}), "pixel (2, 1) (200, 200, 0)"},
      // The colours that once became finish tiles, each refused with its
      // nearest match; alone among plain neighbours, no smoothing is hinted.
      {"brown", Drawn({"#####", "#Fb.#", "#.S.#", "#####"}),
       "pixel (2, 1) (139, 69, 19) is none of the five colours: the nearest, red (255, 0, 0), is 136 "
       "away, more than 100; paint it black, white, green, red or blue"},
      {"pink", Drawn({"#####", "#F.p#", "#.S.#", "#####"}),
       "pixel (3, 1) (255, 170, 170) is none of the five colours: the nearest, white (255, 255, 255), "
       "is 120 away, more than 100; paint it"},
      {"dark red", Drawn({"#####", "#F..#", "#dS.#", "#####"}),
       "pixel (1, 2) (128, 0, 0) is none of the five colours: the nearest, red (255, 0, 0), is 127 "
       "away"},
      {"orange", Drawn({"#####", "#F..#", "#.So#", "#####"}),
       "pixel (3, 2) (255, 128, 0) is none of the five colours: the nearest, red (255, 0, 0), is 128 "
       "away"},
      // Grey between a wall and a floor, and a paler green touching the
      // start, are what smoothed edges paint.
      {"smoothed grey between wall and floor", Drawn({"#####", "#F..#", "#gS.#", "#####"}),
       "pixel (1, 2) (128, 128, 128) is none of the five colours: the nearest, white (255, 255, 255), "
       "is 220 away, more than 100; the drawing looks smoothed (anti-aliased): draw it again with "
       "smoothing off"},
      {"a paler green touching the start", Drawn({"#####", "#F..#", "#sS.#", "#####"}),
       "two green pixels, at (1, 2) and (2, 2): the player starts at exactly one; the drawing looks "
       "smoothed (anti-aliased): draw it again with smoothing off"},
      {"the largest open room, one pixel wider",
       Drawn(Room(maze::kLargestOpenRoom + 1)), "the picture makes 3536 triangles, more than the 3500"},
      {"larger than the limit",
       Drawn(std::vector<std::string>(3, "SF" + std::string(maze::kMaxPictureSide - 1, '.'))),
       "the picture is 65x3 pixels"},
  };
  const std::string scratch = vt::MakeScratchDir("from_image");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    maze::ImageWorld world;
    const bool built = maze::BuildImageWorld(c.picture, 1, 1.5, &world, &error);
    if (c.error != nullptr) {
      EXPECT_FALSE(built);
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
      continue;
    }
    ASSERT_TRUE(built) << error;
    const std::string worldFile = maze::ImageWorldFile(world, c.what);
    const std::string route = maze::RouteScript(world.path, 1, "", worldFile);
    const std::string dir = scratch + "/" + std::to_string(n++);
    ASSERT_TRUE(WriteWorldFolder("from-image", dir, worldFile, route, kSource + "/data"));
    std::vector<ScriptLine> lines;
    ASSERT_TRUE(ParseReplayScript(route, &lines, &error)) << error;
    CheckCleanAndWalk(scratch, dir, lines, world.floors.size() + world.walls.size());
  }
}

// Two stops nearer each other than this are equally near a centre: rounding
// moves a stop far less, and stops lie a whole step of the walk (0.0032
// units) or more apart.
const double kSameStop = 0.001;

// Each stretch of `route` (start cell `start`, cells `cell` units wide)
// against one frame of Up more and one fewer, played on `world` from where
// the stretch starts: none stops nearer the stretch's cell centre, and of
// two stops equally near, the farther is taken. Returns the ties met.
int ExpectStopsNearest(const std::string& world, const std::string& route, maze::Cell start,
                       double cell) {
  WorldWalk walk(world);
  std::istringstream lines(route);
  std::string text;
  int ties = 0;
  bool stretch = false;
  double x = 0, z = 0;  // the stretch's cell centre
  while (std::getline(lines, text)) {
    int c = 0, r = 0;
    if (std::sscanf(text.c_str(), "# to (%d,%d)", &c, &r) == 2) {
      stretch = true;
      x = (c - start.c) * cell;
      z = (r - start.r) * cell;
    }
    std::vector<ScriptLine> parsed;
    std::string error;
    EXPECT_TRUE(ParseReplayScript(text, &parsed, &error)) << error;
    if (parsed.empty()) continue;
    const ScriptLine line = parsed[0];
    if (stretch && line.held[0]) {
      stretch = false;
      std::vector<ScriptLine> coast;
      EXPECT_TRUE(std::getline(lines, text) && ParseReplayScript(text, &coast, &error) && coast.size() == 1);
      const GameMoment before = SaveGameMoment();
      // From the centre after count - 1, count + 1 and, last, so that the
      // route plays on from there, count frames of Up.
      double off[3];
      for (int k : {0, 2, 1}) {
        RestoreGameMoment(before);
        if (line.count + k - 1 > 0) walk.Play(line, line.count + k - 1);
        walk.Play(coast[0], coast[0].count);
        off[k] = std::hypot(g_posX - x, g_posZ - z);
      }
      for (int k : {0, 2}) {
        SCOPED_TRACE(text + " after " + std::to_string(line.count) + " UP");
        if (std::fabs(off[1] - off[k]) <= kSameStop) {
          ++ties;
          EXPECT_EQ(k, 0) << "a tie, not taken beyond the centre";
        } else {
          EXPECT_LT(off[1], off[k]) << (k == 0 ? "one frame fewer" : "one frame more") << " stops nearer";
        }
      }
      continue;
    }
    walk.Play(line, line.count);
  }
  return ties;
}

// Mazes whose stretches climb stairs and meet ties (seed 7), and a drawing
// whose stretches step up and down on the way.
TEST_F(RandomMazes, EachStretchStopsNearestItsCellCentre) {
  maze::MazeFiles seven;
  maze::CellMap map;
  std::string error;
  ASSERT_TRUE(maze::MakeMazeFiles(7, 12, 12, 2, &seven, &error)) << error;
  ASSERT_TRUE(map.Read(maze::RandomMazeDrawing(7, 12, 12, 2), &error)) << error;
  EXPECT_GT(ExpectStopsNearest(seven.world, seven.route, map.start(), maze::kCell), 0);

  for (double cell : {1.0, 2.0}) {
    SCOPED_TRACE("cells of " + std::to_string(cell));
    maze::ImageWorld steps;
    ASSERT_TRUE(maze::BuildImageWorld(
        Drawn({"#########", "#F......#", "#######.#", "#...B...#", "#.#######", "#..B.BB.#",
               "#######.#", "#S......#", "#########"}),
        cell, 1.5, &steps, &error))
        << error;
    const std::string world = maze::ImageWorldFile(steps, "steps");
    ExpectStopsNearest(world, maze::RouteScript(steps.path, cell, "", world), steps.path[0], cell);
  }
}

TEST(FromImagePicture, PngAndBmpOfOneDrawingGiveOneWorld) {
  const Picture drawn = Drawn({"#####", "#F.B#", "#.S.#", "#####"});
  const std::string scratch = vt::MakeScratchDir("from_image_files");
  ASSERT_TRUE(WritePng(scratch + "/d.png", drawn.width, drawn.height, drawn.rgb.data()));
  // A 24-bit BMP, bottom row first, rows padded to four bytes.
  std::string bmp = "BM";
  const int row = (drawn.width * 3 + 3) / 4 * 4;
  auto put32 = [&bmp](uint32_t v) { for (int i = 0; i < 4; ++i) bmp += char(v >> (8 * i)); };
  put32(54 + row * drawn.height);
  put32(0);
  put32(54);
  put32(40);
  put32(drawn.width);
  put32(drawn.height);
  put32(1 | (24 << 16));
  for (int i = 0; i < 6; ++i) put32(0);
  for (int y = drawn.height - 1; y >= 0; --y) {
    for (int x = 0; x < drawn.width; ++x) {
      const unsigned char* p = drawn.At(x, y);
      bmp += {char(p[2]), char(p[1]), char(p[0])};
    }
    bmp += std::string(row - drawn.width * 3, '\0');
  }
  vt::WriteFile(scratch + "/d.bmp", bmp);
  Picture png, fromBmp;
  std::string error;
  ASSERT_EQ(ReadPicture(scratch + "/d.png", maze::kPictureLimits, &png, &error), PictureRead::Ok) << error;
  ASSERT_EQ(ReadPicture(scratch + "/d.bmp", maze::kPictureLimits, &fromBmp, &error), PictureRead::Ok)
      << error;
  EXPECT_EQ(png.rgb, drawn.rgb);
  EXPECT_EQ(fromBmp.rgb, drawn.rgb);
  EXPECT_EQ(ReadPicture(scratch + "/none.png", maze::kPictureLimits, &png, &error), PictureRead::Unreadable);
  vt::WriteFile(scratch + "/text.png", "not a picture");
  EXPECT_EQ(ReadPicture(scratch + "/text.png", maze::kPictureLimits, &png, &error), PictureRead::Unreadable);
}

}  // namespace

namespace {

// The budget on decoded bytes holds by itself, from the header alone, for a
// reader whose side limit would let the picture through: the bytes after the
// header are never looked at.
TEST(FromImagePicture, TheDecodedBudgetIsJudgedFromTheHeader) {
  auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  auto le32 = [](uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  // 16384x16384 RGBA of 16 bits, and nothing after IHDR but its CRC's room.
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(16384) +
                          be32(16384) + std::string("\x10\x06\0\0\0", 5) + be32(0);
  // 8192x8192 at 24 bits a pixel, with no pixels.
  const std::string bmp = "BM" + le32(54) + le32(0) + le32(54) + le32(40) + le32(8192) + le32(8192) +
                          le32(1 | 24 << 16) + std::string(24, '\0');
  const PictureLimits wideOpen = {1 << 20, 64 * 1024, 1 << 20};
  struct Case {
    const char* what;
    const std::string& bytes;
    const char* error;
  };
  const Case cases[] = {
      {"PNG", png, "the picture's rows decode to 2147500032 bytes, more than the 65536"},
      {"BMP", bmp, "the picture decodes to 201326592 bytes, more than the 65536"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picture picture;
    std::string error;
    EXPECT_EQ(DecodePicture(c.bytes, "x", wideOpen, &picture, &error), PictureRead::Refused);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace

namespace {

TEST(MazeSeeds, OnlyThePlainFormOfEachSeedIsTaken) {
  struct Case {
    const char* text;
    bool taken;
    uint64_t seed;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"7", true, 7},
      {"18446744073709551615", true, UINT64_MAX},
      {"0007", false, 0},  // a second spelling of 7, so a second folder
      {"00", false, 0},
      {"18446744073709551616", false, 0},
      {"99999999999999999999", false, 0},
      {"", false, 0},
      {"-1", false, 0},
      {"+7", false, 0},
      {"7 ", false, 0},
      {"7&calc", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    uint64_t seed = 12345;
    EXPECT_EQ(maze::ParsePlainSeed(c.text, &seed), c.taken);
    if (c.taken) {
      EXPECT_EQ(seed, c.seed);
    }
  }
}

// The launcher's mazes link the shipped sound: the game still finds it under
// the name it asks for, through the link.
TEST(MazeFolders, ALinkedSoundPlaysWhereTheGameAsks) {
  const std::string dir = vt::MakeScratchDir("linked_sound") + "/maze";
  maze::MazeFiles files;
  std::string error;
  ASSERT_TRUE(maze::MakeMazeFiles(7, 12, 12, 2, &files, &error)) << error;
  FolderWrite how;
  how.linkSound = true;
  ASSERT_TRUE(WriteWorldFolder("maze", dir, files.world, files.route, kSource + "/data", how));
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/data/sounds/Sottofondo.wav"));
  vt::ResetGameState();
  {
    vt::ScopedChdir chdir(dir);
    EXPECT_TRUE(sndPlaySoundA("Data/Sounds/Sottofondo.wav",
                              SND_ASYNC | SND_LOOP | SND_NOSTOP | SND_FILENAME));
    EXPECT_TRUE(vl::LastSoundRequest().playing);
    EXPECT_TRUE(sndPlaySoundA(nullptr, 0));
  }
  vt::ResetGameState();
}

}  // namespace
