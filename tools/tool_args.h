// Command-line pieces the tool's commands share: help options, picture
// sizes, and paths that must survive the move into the world's folder.
#ifndef VELLAMOR_TOOLS_TOOL_ARGS_H
#define VELLAMOR_TOOLS_TOOL_ARGS_H

#include <string>

// True for "--help" and "-h".
bool IsHelpOption(const char* arg);

// "WxH" with both sides whole numbers from 1 to `maxSide`.
bool ParseSize(const char* text, int maxSide, int* width, int* height);

// The path as seen from the current folder, so that it still names the same
// file after the world is loaded from another folder. Empty on failure.
std::string PathFromHere(const char* path);

#endif  // VELLAMOR_TOOLS_TOOL_ARGS_H
