// The table of vellamor-tool's commands and the summary printed from it.
#include <cstring>
#include <string>

#include "tools/commands/tool_commands.h"

const ToolCommand kToolCommands[] = {
    {"decode", "FILE OUT.ppm", "decode a texture as the game does and write it as PPM", RunDecodeCommand},
    {"world", "DIR", "load DIR/data/world.txt and print what the game reads", RunWorldCommand},
    {"replay", "DIR SCRIPT", "play a key script on DIR's world and print each frame", RunReplayCommand},
    {"check", "DIR", "say what will go wrong with DIR's world, line by line", RunCheckCommand},
    {"map", "DIR OUT.png", "draw DIR's world from above [--route SCRIPT]", RunMapCommand},
    {"shot", "DIR OUT.png", "render the frame the game shows [--script SCRIPT]\n[--size WxH]",
     RunShotCommand},
    {"maze", "DIR",
     "make a random maze world in DIR [--seed N]\n[--size WxH, at most 29x29] [--stairs K]",
     RunMazeCommand},
    {"from-image", "IMAGE DIR",
     "turn a drawing (PNG or BMP, one pixel a cell) into a\n"
     "world in DIR [--cell UNITS] [--wall-height UNITS]",
     RunFromImageCommand},
};
const int kToolCommandCount = sizeof(kToolCommands) / sizeof(kToolCommands[0]);

const ToolCommand* FindToolCommand(const char* name) {
  for (const ToolCommand& command : kToolCommands) {
    if (std::strcmp(command.name, name) == 0) return &command;
  }
  return nullptr;
}

void PrintToolSummary(FILE* out) {
  std::fputs("usage: vellamor-tool COMMAND ARGS\n\ncommands:\n", out);
  // The descriptions start in one column, 24 characters in.
  const std::string indent(24, ' ');
  for (const ToolCommand& command : kToolCommands) {
    std::string line = "  " + std::string(command.name) + " " + command.synopsis;
    line.resize(indent.size() - 1 > line.size() ? indent.size() - 1 : line.size(), ' ');
    line += ' ';
    for (const char* c = command.description; *c != '\0'; ++c) {
      line += *c;
      if (*c == '\n') line += indent;
    }
    std::fputs((line + "\n").c_str(), out);
  }
  std::fputs("\n"
             "Exit status, for every command: 0 on success, 1 for a problem found in the\n"
             "input (a world's findings, a file that is no picture, a drawing that breaks a\n"
             "rule), 2 when something cannot be read or written or the arguments are wrong.\n"
             "\n"
             "'vellamor-tool COMMAND --help' explains a command.\n",
             out);
}
