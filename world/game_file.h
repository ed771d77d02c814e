// Opening the game's data files the same way on every platform: names are
// found whatever their case, and only a regular file is ever game data.
#ifndef VELLAMOR_WORLD_GAME_FILE_H
#define VELLAMOR_WORLD_GAME_FILE_H

#include <cstdio>

// Like fopen, with Windows' rules for names; null when it cannot be opened or
// is not a regular file (a folder, a FIFO, a terminal, any other device).
FILE* OpenGameFile(const char* path, const char* mode);

#endif  // VELLAMOR_WORLD_GAME_FILE_H
