// Opening the game's data files the same way on every platform: a folder is
// never a file, as on Windows, where fopen refuses folders.
#ifndef VELLAMOR_WORLD_GAME_FILE_H
#define VELLAMOR_WORLD_GAME_FILE_H

#include <cstdio>

// fopen, except that a path naming a folder cannot be opened (null, as on Windows).
FILE* OpenGameFile(const char* path, const char* mode);

#endif  // VELLAMOR_WORLD_GAME_FILE_H
