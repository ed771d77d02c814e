// vellamor-tool: the world author's command line. Dispatches to one
// subcommand per file.
#include <cstdio>
#include <cstring>

#include "tools/tool_commands.h"
#include "tools/tool_args.h"

static void PrintUsage(FILE* out) {
  std::fprintf(out,
               "usage: vellamor-tool COMMAND ARGS\n"
               "\n"
               "commands:\n"
               "  decode FILE OUT.ppm   decode a texture as the game does and write it as PPM\n"
               "  world DIR             load DIR/data/world.txt and print what the game reads\n"
               "  replay DIR SCRIPT     play a key script on DIR's world and print each frame\n"
               "  check DIR             say what will go wrong with DIR's world, line by line\n"
               "  map DIR OUT.png       draw DIR's world from above [--route SCRIPT]\n"
               "  shot DIR OUT.png      render the frame the game shows [--script SCRIPT]\n"
               "                        [--size WxH]\n"
               "  maze DIR              make a random maze world in DIR [--seed N]\n"
               "                        [--size WxH, at most 29x29] [--stairs K]\n"
               "  from-image IMAGE DIR  turn a drawing (PNG or BMP, one pixel a cell) into a\n"
               "                        world in DIR [--cell UNITS] [--wall-height UNITS]\n"
               "\n"
               "'vellamor-tool COMMAND --help' explains a command.\n");
}

int main(int argc, char** argv) {
  if (argc < 2 || IsHelpOption(argv[1])) {
    PrintUsage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  const char* command = argv[1];
  if (std::strcmp(command, "decode") == 0) return RunDecodeCommand(argc - 1, argv + 1);
  if (std::strcmp(command, "world") == 0) return RunWorldCommand(argc - 1, argv + 1);
  if (std::strcmp(command, "replay") == 0) return RunReplayCommand(argc - 1, argv + 1);
  if (std::strcmp(command, "check") == 0) return RunCheckCommand(argc - 1, argv + 1);
  if (std::strcmp(command, "map") == 0) return RunMapCommand(argc - 1, argv + 1);
  if (std::strcmp(command, "shot") == 0) return RunShotCommand(argc - 1, argv + 1);
  if (std::strcmp(command, "maze") == 0) return RunMazeCommand(argc - 1, argv + 1);
  if (std::strcmp(command, "from-image") == 0) return RunFromImageCommand(argc - 1, argv + 1);
  std::fprintf(stderr, "vellamor-tool: unknown command '%s'\n", command);
  PrintUsage(stderr);
  return 2;
}
