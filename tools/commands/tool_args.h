// Command-line pieces the tool's commands share: help options, picture
// sizes, paths that must survive the move into the world's folder, and the
// check that the output was written.
#ifndef VELLAMOR_TOOLS_TOOL_ARGS_H
#define VELLAMOR_TOOLS_TOOL_ARGS_H

#include <functional>
#include <string>
#include <vector>

#include "tools/reading/replay_script.h"

// True for "--help" and "-h".
bool IsHelpOption(const char* arg);

// An option a command takes, with the argument after it as its value.
struct ToolOption {
  const char* name;
  // Taken the first time only: given again, or as the last argument with no
  // value after it, it is a positional argument like any other word.
  bool once;
  // Takes the value; false after saying on stderr why it is refused.
  std::function<bool(const char* value)> take;
  // A switch: takes no value, and `take` is given null.
  bool flag = false;
};

// The one reading of a command's arguments, in order: --help or -h anywhere
// prints `usage` to stdout, an option with a value is taken, any other word
// is positional. Returns -1 to go on, or the exit status to return at once:
// 0 after the usage, 2 after a refused value.
int ParseToolArgs(int argc, char** argv, const char* usage, const std::vector<ToolOption>& options,
                  std::vector<const char*>* positional);

// The same, handing each positional word, in its turn among the options, to
// `takeWord` with its index in argv; false from it (after saying why on
// stderr) stops the reading with status 2.
int ParseToolArgs(int argc, char** argv, const char* usage, const std::vector<ToolOption>& options,
                  const std::function<bool(int index, const char* word)>& takeWord);

// For a command that takes no option: the reading above with the command's
// usage, then exactly `count` positional words (else the usage on stderr and
// status 2). Returns -1 to go on, or the exit status to return at once.
int ParseCommandWords(int argc, char** argv, const char* command, size_t count,
                      std::vector<const char*>* words);

// The option of `options` named `word`; null if none.
const ToolOption* FindToolOption(const std::vector<ToolOption>& options, const char* word);

// A word the command cannot take: "vellamor-tool COMMAND: WHY", a blank line
// and the command's usage, on stderr. Returns 2, the status of wrong
// arguments.
int UsageError(const char* command, const std::string& why);
// The same for an option's `take`: returns false.
bool RefuseArgument(const char* command, const std::string& why);

// "WxH" with both sides whole numbers from 1 to `maxSide`.
bool ParseSize(const char* text, int maxSide, int* width, int* height);

// The path as seen from the current folder, so that it still names the same
// file after the world is loaded from another folder. Empty on failure.
std::string PathFromHere(const char* path);

// For the commands that write a picture of a world (map, shot), after their
// options: exactly two positional arguments, DIR and OUT.png (else `usage`
// on stderr), then the picture's path from here and the replay script named
// by `scriptPath` (none when null), both taken before the world is loaded
// from its own folder. False after printing why on stderr, naming `command`.
bool PreparePicture(const char* command, const char* usage, const std::vector<const char*>& positional,
                    const char* scriptPath, std::string* outPath, std::vector<ScriptLine>* lines);

// The command's exit status once its standard output is written: 0, or 2
// after saying on stderr that the output could not be written (a full disk,
// a closed pipe), so that a lost result never passes for success.
int FinishStandardOutput(const char* command);

#endif  // VELLAMOR_TOOLS_TOOL_ARGS_H
