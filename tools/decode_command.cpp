// vellamor-tool decode.
#include <cstdio>

#include "tools/tool_commands.h"

int RunDecodeCommand(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::fprintf(stderr, "vellamor-tool decode: not available yet\n");
  // Nonzero whatever the arguments, so a calling script sees a failure.
  return 2;
}
