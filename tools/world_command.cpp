// vellamor-tool world.
#include <cstdio>

#include "tools/tool_commands.h"

// Ignores its arguments, prints a notice on stderr and returns 2.
int RunWorldCommand(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::fprintf(stderr, "vellamor-tool world: not available yet\n");
  return 2;
}
