// The launcher's rules: DIR, --new-maze [SEED] and --help, where mazes are
// kept, and where the shipped world lies beside the program.
#include "packaging/linux/launcher.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "tools/maze/maze_files.h"
#include "world/game_file.h"
#include "tools/maze/world_folder.h"

namespace launcher {
namespace {

const char kMostSeed[] = "18446744073709551615";  // 2^64 - 1, the tool's largest

// Whether the game will find a world in `dir`: its own file rule decides, so
// a folder written the Windows way (Data/World.txt) counts as it plays.
bool HoldsWorld(const std::string& dir) {
  if (dir.empty()) return false;
  FILE* world = OpenGameFile((dir + "/data/world.txt").c_str(), "rb");
  if (world == nullptr) return false;
  std::fclose(world);
  return true;
}

std::string ProgramFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return "";
  const std::string program(path, size_t(length));
  return program.substr(0, program.find_last_of('/'));
}

// Where --new-maze keeps its mazes, as other programs keep their data:
// XDG_DATA_HOME, else ~/.local/share. "" when there is no home to use; a
// relative XDG_DATA_HOME is not one (the XDG rules say to ignore it).
std::string MazesFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return std::string(data) + "/vellamor/mazes";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/vellamor/mazes";
  return "";
}

void Usage(FILE* out) {
  const std::string mazes = MazesFolder();
  std::fprintf(out,
               "usage: vellamor [DIR | --new-maze [SEED] | --help]\n"
               "\n"
               "Vellamor: walk through a textured 3-D maze until you stand on the finish.\n"
               "\n"
               "  vellamor                  play the world of the current folder when it holds\n"
               "                            data/world.txt, else the maze that came with the game\n"
               "  vellamor DIR              play the world in folder DIR (DIR/data/world.txt)\n"
               "  vellamor --new-maze [SEED]\n"
               "                            make a new random maze in\n"
               "                            %s/SEED,\n"
               "                            print its seed and play it; the same SEED always\n"
               "                            gives the same maze, and a maze made before is\n"
               "                            played as it is. SEED is 0 to %s,\n"
               "                            written plainly (no sign, no leading zeros)\n"
               "  vellamor --help           show this and start nothing\n"
               "\n"
               "Make and check worlds of your own with vellamor-tool (vellamor-tool --help):\n"
               "'vellamor-tool maze DIR' for a random maze, 'vellamor-tool from-image\n"
               "PICTURE DIR' for a drawing, one pixel a cell.\n",
               mazes.empty() ? "(HOME or XDG_DATA_HOME)/vellamor/mazes" : mazes.c_str(), kMostSeed);
}

int Refuse(const std::string& why) {
  std::fprintf(stderr, "vellamor: %s\n", why.c_str());
  return 2;
}

// A seed short enough to type again.
std::string PickSeed() {
  uint32_t value = 0;
  FILE* random = std::fopen("/dev/urandom", "rb");
  if (random == nullptr || std::fread(&value, sizeof(value), 1, random) != 1)
    value = uint32_t(std::time(nullptr)) ^ uint32_t(getpid());
  if (random != nullptr) std::fclose(random);
  return std::to_string(value);
}

// Runs vellamor-tool (beside this program, installed or built) and returns
// its exit status.
int RunTool(const char* const* args) {
  const std::string tool = ProgramFolder() + "/vellamor-tool";
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return Refuse(std::string("cannot start vellamor-tool: ") + std::strerror(errno));
  if (child == 0) {
    execv(tool.c_str(), const_cast<char* const*>(args));
    std::fprintf(stderr, "vellamor: cannot start %s: %s\n", tool.c_str(), std::strerror(errno));
    _exit(2);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return Refuse(std::string("lost vellamor-tool: ") + std::strerror(errno));
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return Refuse("vellamor-tool ended by a signal");
}

// The maze of `seed`, made by the tool unless that very maze is already
// there (the same seed always makes the same bytes).
int NewMaze(const std::string& seed, std::string* world) {
  uint64_t value = 0;
  if (!maze::ParsePlainSeed(seed.c_str(), &value))
    return Refuse("the seed is a whole number from 0 to " + std::string(kMostSeed) +
                  " written plainly (no sign, no leading zeros), not '" + seed + "'");
  const std::string mazes = MazesFolder();
  if (mazes.empty())
    return Refuse("--new-maze keeps its mazes under your home folder, but neither HOME nor "
                  "XDG_DATA_HOME names one");
  *world = mazes + "/" + seed;
  // Linked, not copied: the launcher's mazes are remade from their seed, and
  // the sound would otherwise be copied into each one.
  const char* args[] = {"vellamor-tool", "maze",  world->c_str(), "--seed", seed.c_str(),
                        "--reuse",       "--link-sound", nullptr};
  const int status = RunTool(args);
  return status == 0 ? -1 : status;
}

std::string ShippedWorld() {
  const std::string here = ProgramFolder();
  for (const char* place : kShippedWorldPlaces) {
    const std::string candidate = here + "/" + place;
    if (!here.empty() && HoldsWorld(candidate)) return candidate;
  }
  return "";
}

}  // namespace

int EnterWorldFolder(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  std::string world;
  if (argc > 1 && (first == "--help" || first == "-h")) {
    Usage(stdout);
    return 0;
  }
  if (argc > 1 && first == "--new-maze") {
    if (argc > 3) {
      Usage(stderr);
      return 2;
    }
    const int status = NewMaze(argc == 3 ? argv[2] : PickSeed(), &world);
    if (status >= 0) return status;
  } else if (argc > 1 && first.rfind("-", 0) == 0) {
    std::fprintf(stderr, "vellamor: unknown option '%s'\n\n", first.c_str());
    Usage(stderr);
    return 2;
  } else if (argc > 2) {
    Usage(stderr);
    return 2;
  } else if (argc == 2) {
    world = first;
    if (!HoldsWorld(world))
      return Refuse("'" + world + "' holds no data/world.txt: a world folder holds the world "
                    "file data/world.txt and the textures it names under data/textures/");
  } else if (HoldsWorld(".")) {
    return -1;
  } else {
    world = ShippedWorld();
    if (world.empty())
      return Refuse("no data/world.txt here, and the maze that came with the game is not "
                    "beside the program either");
  }
  if (chdir(world.c_str()) != 0)
    return Refuse("cannot enter '" + world + "': " + std::strerror(errno));
  return -1;
}

}  // namespace launcher
