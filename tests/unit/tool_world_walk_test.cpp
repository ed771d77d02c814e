// The undrawn walk the route writer tries its frames on: it must play every
// frame as the replay of the written world does, and a moment put back must
// play on exactly as it would have, whatever was tried in between.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "player/game_rules.h"
#include "support/test_support.h"
#include "tools/commands/tool_commands.h"
#include "tools/maze/maze_files.h"
#include "tools/reading/replay_script.h"
#include "tools/reading/world_walk.h"

namespace {

const std::string kSource = VELLAMOR_SOURCE_DIR;
const std::string kFixtures = kSource + "/tests/fixtures/replays";

class WorldWalkTest : public ::testing::Test {
 protected:
  void SetUp() override { vt::ResetGameState(); }
  void TearDown() override {
    if (g_game != nullptr) g_game->DestroyGameWindow();
    vt::ResetGameState();
  }
};

std::vector<ScriptLine> Parsed(const std::string& script) {
  std::vector<ScriptLine> lines;
  std::string error;
  EXPECT_TRUE(ParseReplayScript(script, &lines, &error)) << error;
  return lines;
}

// The rows the walk plays, stopping where a replay stops.
std::string WalkRows(const std::string& world, const std::vector<ScriptLine>& lines) {
  std::string rows;
  WorldWalk walk(world);
  long frame = 0;
  for (const ScriptLine& line : lines) {
    for (long i = 0; i < line.count; ++i) {
      const int result = walk.Play(line);
      rows += ReplayRow(++frame);
      if (FrameEndsRun(result)) return rows;
    }
  }
  return rows;
}

// The rows the replay command prints for the world written in `dir`.
std::string ReplayRows(const std::string& dir, const std::vector<ScriptLine>& lines) {
  vt::ScopedChdir back(".");  // the load enters `dir`
  std::string rows;
  EXPECT_EQ(LoadToolWorld(dir), 0);
  PlayReplayScript(lines, [&rows](long frame) { rows += ReplayRow(frame); });
  g_game->DestroyGameWindow();
  vt::ResetGameState();
  return rows;
}

// "" when the rows agree, else the first that differs both ways.
std::string FirstDifference(const std::string& walked, const std::string& replayed) {
  std::istringstream a(walked), b(replayed);
  std::string rowA, rowB;
  while (true) {
    const bool moreA = bool(std::getline(a, rowA)), moreB = bool(std::getline(b, rowB));
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || rowA != rowB)
      return "walked   " + (moreA ? rowA : "(end)") + "\nreplayed " + (moreB ? rowB : "(end)");
  }
}

// The fixture scripts jump, fall, turn by mouse and by key, tilt the view,
// run into walls and onto the finish; a maze's route climbs its stairs.
TEST_F(WorldWalkTest, PlaysEveryFrameAsTheReplayOfTheWrittenWorld) {
  struct Case {
    std::string name, world, script;
  };
  std::vector<Case> cases;
  for (const auto& entry : std::filesystem::directory_iterator(kFixtures + "/scripts")) {
    const std::string name = entry.path().stem().string();
    cases.push_back({name, vt::ReadFile(kFixtures + "/worlds/" + name.substr(0, name.find('-')) + ".txt"),
                     vt::ReadFile(entry.path().string())});
  }
  maze::MazeFiles maze;
  std::string error;
  ASSERT_TRUE(maze::MakeMazeFiles(7, 5, 5, 2, &maze, &error)) << error;
  cases.push_back({"the route of seed 7 at 5x5", maze.world, maze.route});

  const std::string scratch = vt::MakeScratchDir("world_walk");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ScriptLine> lines = Parsed(c.script);
    const std::string dir = scratch + "/" + std::to_string(&c - cases.data());
    vt::WriteFile(dir + "/data/world.txt", c.world);
    for (const std::string& from : {kFixtures + "/textures", kSource + "/data/textures"}) {
      std::filesystem::copy(from, dir + "/data/textures",
                            std::filesystem::copy_options::skip_existing |
                                std::filesystem::copy_options::recursive);
    }
    const std::string walked = WalkRows(c.world, lines);
    // The walk leaves no game behind.
    EXPECT_EQ(g_game, nullptr);
    EXPECT_EQ(g_textureHead, nullptr);
    const std::string replayed = ReplayRows(dir, lines);
    ASSERT_FALSE(replayed.empty());
    EXPECT_EQ(FirstDifference(walked, replayed), "");
  }
}

void PlayAll(WorldWalk& walk, const std::string& script) {
  for (const ScriptLine& line : Parsed(script)) walk.Play(line, line.count);
}

// From a moment in the air, walking and turning with the view tilted:
// trying other keys and putting the moment back leaves the frames after it
// as they were.
TEST_F(WorldWalkTest, AMomentPutBackPlaysOnAsBefore) {
  WorldWalk walk(vt::ReadFile(kFixtures + "/worlds/room.txt"));
  PlayAll(walk, "40 UP+LEFT 3 0\n5 PGUP 0 0\n1 UP+SPACE 0 -2\n");
  const GameMoment moment = SaveGameMoment();
  auto playOn = [&walk] {
    std::string rows;
    for (const ScriptLine& line : Parsed("20 UP 0 0\n20 - 4 1\n")) {
      for (long i = 0; i < line.count; ++i) {
        walk.Play(line);
        rows += ReplayRow(i);
      }
    }
    return rows;
  };
  const std::string first = playOn();
  RestoreGameMoment(moment);
  PlayAll(walk, "30 DOWN+RIGHT+SPACE -7 9\n3 PGDN 0 0\n2 F2 0 0\n");
  RestoreGameMoment(moment);
  EXPECT_EQ(playOn(), first);
}

}  // namespace
