// Command-line pieces the tool's commands share: help options, picture
// sizes, paths that must survive the move into the world's folder, and the
// check that the output was written.
#ifndef VELLAMOR_TOOLS_TOOL_ARGS_H
#define VELLAMOR_TOOLS_TOOL_ARGS_H

#include <string>
#include <vector>

#include "tools/replay_script.h"

// True for "--help" and "-h".
bool IsHelpOption(const char* arg);

// "WxH" with both sides whole numbers from 1 to `maxSide`.
bool ParseSize(const char* text, int maxSide, int* width, int* height);

// The path as seen from the current folder, so that it still names the same
// file after the world is loaded from another folder. Empty on failure.
std::string PathFromHere(const char* path);

// For the commands that write a picture of a world (map, shot): the
// picture's path from here and the replay script named by `scriptPath` (none
// when null), both taken before the world is loaded from its own folder.
// False after printing why on stderr, naming `command`.
bool PreparePicture(const char* command, const char* outArg, const char* scriptPath,
                    std::string* outPath, std::vector<ScriptLine>* lines);

// The command's exit status once its standard output is written: 0, or 2
// after saying on stderr that the output could not be written (a full disk,
// a closed pipe), so that a lost result never passes for success.
int FinishStandardOutput(const char* command);

#endif  // VELLAMOR_TOOLS_TOOL_ARGS_H
