// vellamor-tool: the world author's command line. Dispatches by the table of
// commands (tools/tool_command_table.cpp) to one subcommand per file.
#include <cstdio>
#include <cstring>

#include "tools/commands/tool_commands.h"
#include "tools/commands/tool_args.h"

int main(int argc, char** argv) {
  if (argc < 2 || IsHelpOption(argv[1])) {
    PrintToolSummary(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  const char* command = argv[1];
  if (const ToolCommand* row = FindToolCommand(command)) return row->run(argc - 1, argv + 1);
  std::fprintf(stderr, "vellamor-tool: unknown command '%s'\n", command);
  PrintToolSummary(stderr);
  return 2;
}
