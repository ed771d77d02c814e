// Opening the game's data files the same way on every platform: names are
// found whatever their case and a folder is never a file, as on Windows.
#ifndef VELLAMOR_WORLD_GAME_FILE_H
#define VELLAMOR_WORLD_GAME_FILE_H

#include <cstdio>

// Like fopen, with Windows' rules for names; null when it cannot be opened.
FILE* OpenGameFile(const char* path, const char* mode);

#endif  // VELLAMOR_WORLD_GAME_FILE_H
