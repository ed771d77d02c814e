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


const char kUsage[] =
    "usage: vellamor-tool maze DIR [--seed N] [--size WxH] [--stairs K]\n"
    "                          [--force] [--reuse] [--link-sound]\n"
    "\n"
    "Makes a random maze and writes it as a world folder the game plays at once:\n"
    "DIR/data/world.txt, the shipped textures and sound under DIR/data/, and\n"
    "DIR/route.replay, the key script that walks from the start to the finish.\n"
    "\n"
    "Every cell can be reached and there is exactly one way between any two.\n"
    "The start, in the middle of the south row, is where the game puts the\n"
    "player, facing north; the finish is the cell farthest from it along the\n"
    "maze. Up to K stairs (default 2), each a low step up, lie along the way,\n"
    "and beyond each the floor stays raised; every step can be walked up and\n"
    "down.\n"
    "\n"
    "  --seed N     0 to 18446744073709551615, written plainly; the same seed\n"
    "               gives the same files on every system. Without it a seed is\n"
    "               picked and printed.\n"
    "  --size WxH   cells, each side from 2 to 29 (default 12x12). 29x29 is the\n"
    "               most that stays within 3,500 triangles, what a frame holds\n"
    "               at 60 frames a second.\n"
    "  --stairs K   0 to 20 (default 2).\n"
    "  --force      replace the world DIR already holds; without it such a DIR\n"
    "               is refused and left as it is. Either way the files are\n"
    "               renamed into place only once all are written.\n"
    "  --reuse      when DIR already holds this very maze (the same bytes), keep\n"
    "               it as it is and succeed.\n"
    "  --link-sound link the sound to the shipped one instead of copying it\n"
    "               (the sound's bytes saved; the maze plays silent if it goes).\n"
    "\n"
    "Play it: vellamor DIR. Check it: vellamor-tool replay DIR DIR/route.replay\n";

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

int UsageError(const char* why) {
  std::fprintf(stderr, "vellamor-tool maze: %s\n\n%s", why, kUsage);
  return 2;
}

}  // namespace

int RunMazeCommand(int argc, char** argv) {
  if (argc >= 2 && IsHelpOption(argv[1])) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc < 2 || argv[1][0] == '-') return UsageError("DIR is missing");
  const std::string dir = argv[1];
  bool seeded = false;
  uint64_t seed = 0;
  int width = 12, height = 12, stairs = 2;
  FolderWrite how;
  bool reuse = false;
  for (int i = 2; i < argc; ++i) {
    const char* option = argv[i];
    if (std::strcmp(option, "--force") == 0) {
      how.replace = true;
      continue;
    }
    if (std::strcmp(option, "--link-sound") == 0) {
      how.linkSound = true;
      continue;
    }
    if (std::strcmp(option, "--reuse") == 0) {
      reuse = true;
      continue;
    }
    const char* value = i + 1 < argc ? argv[++i] : nullptr;
    if (std::strcmp(option, "--seed") == 0) {
      if (!maze::ParsePlainSeed(value, &seed))
        return UsageError("--seed takes a whole number from 0 to 18446744073709551615, written "
                          "plainly (no sign, no leading zeros)");
      seeded = true;
    } else if (std::strcmp(option, "--size") == 0) {
      if (!ParseSize(value, maze::kMaxMazeSide, &width, &height) || width < maze::kMinMazeSide ||
          height < maze::kMinMazeSide)
        return UsageError("--size takes WxH, each side from 2 to 29");
    } else if (std::strcmp(option, "--stairs") == 0) {
      if (!ParseCount(value, maze::kMaxStairs, &stairs))
        return UsageError("--stairs takes a whole number from 0 to 20");
    } else {
      return UsageError((std::string("unknown option '") + option + "'").c_str());
    }
  }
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
