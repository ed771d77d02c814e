// Reading "data/world.txt" into the triangle store (the loader itself is a
// MazeGame operation); what the last load found, for tools and tests.
#ifndef VELLAMOR_WORLD_WORLD_FILE_H
#define VELLAMOR_WORLD_WORLD_FILE_H

#include <cstdint>
#include <cstdio>

// True when the last LoadWorld could open the file and read a usable header.
bool LastWorldLoadSucceeded();

enum class WorldHeader { Ok, Missing, NoNumber };

// The header line, "NUMPOLLIES %d": the word at the very start, optional
// whitespace, a decimal number; the rest of the line is ignored. A number
// beyond 32 bits is clamped to them. *count is set only when Ok.
WorldHeader ParseWorldHeader(const char* line, int32_t* count);

// fgets as on a text-mode stream: at most size - 1 characters, stopping after
// the LF, and a CR directly before the LF is dropped, so CR LF files read like
// LF files. The world file is opened in binary mode, so this is the only
// translation on every platform (Windows' text mode would also end the file
// at a Ctrl-Z and make ftell unreliable). Null when nothing could be read.
// The loader reads the same pieces from its own buffer.
char* ReadTextLine(char* line, int size, FILE* file);

#endif  // VELLAMOR_WORLD_WORLD_FILE_H
