// The subcommands of vellamor-tool; each returns the process exit status.
#ifndef VELLAMOR_TOOLS_TOOL_COMMANDS_H
#define VELLAMOR_TOOLS_TOOL_COMMANDS_H

#include <cstdio>
#include <string>

class Progress;
class WorldLoadWatcher;

// vellamor-tool decode FILE OUT.ppm
int RunDecodeCommand(int argc, char** argv);
// vellamor-tool world DIR
int RunWorldCommand(int argc, char** argv);
// vellamor-tool replay DIR SCRIPT
int RunReplayCommand(int argc, char** argv);
// vellamor-tool check DIR
int RunCheckCommand(int argc, char** argv);
// vellamor-tool map DIR OUT.png [--route SCRIPT]
int RunMapCommand(int argc, char** argv);
// vellamor-tool shot DIR OUT.png [--script SCRIPT] [--size WxH]
int RunShotCommand(int argc, char** argv);
// vellamor-tool maze DIR [--seed N] [--size WxH] [--stairs K]
int RunMazeCommand(int argc, char** argv);
// vellamor-tool from-image IMAGE DIR [--cell UNITS] [--wall-height UNITS]
int RunFromImageCommand(int argc, char** argv);

// One row of the tool's commands: the one list the summary, the dispatch,
// each command's --help and the README's list are held to.
struct ToolCommand {
  const char* name;
  const char* synopsis;  // its positional arguments, e.g. "DIR OUT.png"
  // What it does, then its options in brackets ("" for none), as the summary
  // prints them after a space: lines of at most 54 characters, '\n' between.
  const char* description;
  const char* options;
  const char* usage;  // the whole of `vellamor-tool NAME --help`
  int (*run)(int argc, char** argv);  // argv[0] is the command's name
};
extern const ToolCommand kToolCommands[];
extern const int kToolCommandCount;

// The row named `name`; null if none.
const ToolCommand* FindToolCommand(const char* name);

// The usage text of the row named `name` ("" if none).
const char* ToolUsage(const char* name);

// `vellamor-tool --help`: the commands of the table and the one rule of exit
// statuses that they all keep.
void PrintToolSummary(FILE* out);

// Loads DIR/data/world.txt with its textures exactly as the game does, with
// no window on screen: the working directory becomes DIR, message boxes go to
// stderr as "CAPTION: TEXT", and g_game is created (see tools/host/). Returns 0 when the world
// was read, 2 when it could not be (after printing why).
int LoadToolWorld(const std::string& dir);
// The same with a context of width x height pixels, as a game window of that
// client size would have.
int LoadToolWorld(const std::string& dir, int width, int height);
// The same, showing the load on `progress` and telling `follow` each line the
// loader reads (either may be null).
int LoadToolWorld(const std::string& dir, int width, int height, Progress* progress,
                  WorldLoadWatcher* follow);

#endif  // VELLAMOR_TOOLS_TOOL_COMMANDS_H
