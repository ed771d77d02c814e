// Reading "data/world.txt" into the triangle store (the loader itself is a
// MazeGame operation); what the last load found, for tools and tests.
#ifndef VELLAMOR_WORLD_WORLD_FILE_H
#define VELLAMOR_WORLD_WORLD_FILE_H

// True when the last LoadWorld could open the file and read a usable header.
bool LastWorldLoadSucceeded();

#endif  // VELLAMOR_WORLD_WORLD_FILE_H
