// vellamor-tool replay.
#include <cstdio>

#include "tools/tool_commands.h"

int RunReplayCommand(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::fprintf(stderr, "vellamor-tool replay: not available yet\n");
  return 2;
}
