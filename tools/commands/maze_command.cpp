// vellamor-tool maze: a random maze from a seed, written as a world folder
// the game plays at once, with the key script that walks it.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "tools/maze/maze_files.h"
#include "tools/maze/maze_generate.h"
#include "tools/maze/seeded_random.h"
#include "tools/commands/tool_args.h"
#include "tools/commands/tool_commands.h"
#include "tools/maze/world_folder.h"

namespace {

bool ParseCount(const char* text, int most, int* count) {
  uint64_t value = 0;
  if (!maze::ParsePlainSeed(text, &value) || value > uint64_t(most)) return false;
  *count = int(value);
  return true;
}

// A seed short enough to pass on, from the clock: nothing else a player's
// system offers is both portable and different on every run.
uint64_t PickSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch().count() ^
                   std::chrono::steady_clock::now().time_since_epoch().count();
  SeededRandom random{static_cast<uint64_t>(now)};
  return random.Next() % 1000000000u;
}

// DIR/data/world.txt is a plain file with the bytes of `world`; its size is
// looked at first, so nothing large is read.
bool HoldsThisMaze(const std::string& dir, const std::string& world) {
  namespace fs = std::filesystem;
  const fs::path file = fs::u8path(dir) / "data" / "world.txt";
  std::error_code error;
  if (dir.empty() || !fs::is_regular_file(fs::symlink_status(file, error)) ||
      fs::file_size(file, error) != world.size() || error)
    return false;
  std::ifstream in(file, std::ios::binary);
  std::string bytes(world.size(), '\0');
  return in.read(&bytes[0], std::streamsize(bytes.size())) && bytes == world;
}

}  // namespace

int RunMazeCommand(int argc, char** argv) {
  // DIR comes first, before any option.
  if (argc < 2 || (!IsHelpOption(argv[1]) && argv[1][0] == '-'))
    return UsageError("maze", "DIR is missing");
  std::string dir;
  bool seeded = false;
  uint64_t seed = 0;
  int width = 12, height = 12, stairs = 2;
  FolderWrite how;
  bool reuse = false;
  const std::vector<ToolOption> options = {
      {"--force", false, [&](const char*) { return how.replace = true; }, true},
      {"--link-sound", false, [&](const char*) { return how.linkSound = true; }, true},
      {"--reuse", false, [&](const char*) { return reuse = true; }, true},
      {"--seed", false,
       [&](const char* value) {
         if (!maze::ParsePlainSeed(value, &seed))
           return RefuseArgument("maze",
                                 "--seed takes a whole number from 0 to 18446744073709551615, "
                                 "written plainly (no sign, no leading zeros)");
         return seeded = true;
       }},
      {"--size", false,
       [&](const char* value) {
         if (!ParseSize(value, maze::kMaxMazeSide, &width, &height) || width < maze::kMinMazeSide ||
             height < maze::kMinMazeSide)
           return RefuseArgument("maze", "--size takes WxH, each side from 2 to 29");
         return true;
       }},
      {"--stairs", false,
       [&](const char* value) {
         if (!ParseCount(value, maze::kMaxStairs, &stairs))
           return RefuseArgument("maze", "--stairs takes a whole number from 0 to 20");
         return true;
       }},
  };
  const int parsed =
      ParseToolArgs(argc, argv, ToolUsage("maze"), options, [&](int index, const char* word) {
        if (index == 1) {
          dir = word;
          return true;
        }
        // An option last of all, with no value after it, is refused as its value would be.
        if (const ToolOption* option = FindToolOption(options, word)) return option->take(nullptr);
        return RefuseArgument("maze", std::string("unknown option '") + word + "'");
      });
  if (parsed >= 0) return parsed;
  if (!seeded) seed = PickSeed();

  maze::MazeFiles files;
  std::string error;
  if (!maze::MakeMazeFiles(seed, width, height, stairs, &files, &error)) {
    std::fprintf(stderr, "vellamor-tool maze: the maze of seed %llu is not sound: %s\n",
                 static_cast<unsigned long long>(seed), error.c_str());
    return 1;
  }
  if (reuse && HoldsThisMaze(dir, files.world)) {
    std::printf("seed %llu: %s already holds this maze, kept as it is\n",
                static_cast<unsigned long long>(seed), dir.c_str());
    return 0;
  }
  if (!WriteWorldFolder("maze", dir, files.world, files.route, FindShippedData(), how)) return 2;
  std::printf("seed %llu: a %dx%d maze with %zu triangles in %s\n",
              static_cast<unsigned long long>(seed), width, height, files.triangles, dir.c_str());
  return 0;
}
