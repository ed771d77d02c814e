// The triangle store's memory: one address range reserved for the most
// triangles a world file can hold, committed in steps as triangles arrive,
// so the system charges only for what the world uses.
#ifndef VELLAMOR_WORLD_TRIANGLE_STORE_H
#define VELLAMOR_WORLD_TRIANGLE_STORE_H

#include <cstddef>
#include <cstdint>

#include "world/world_types.h"

struct TriangleStore {
  char* reservation = nullptr;    // what VirtualAlloc reserved; null when none
  Triangle* triangles = nullptr;  // the one block, ending against the guard page
  int32_t capacity = 0;           // triangles the block holds
  size_t committedBytes = 0;      // committed from the reservation's start
};

// Reserves one block for `capacity` triangles, or for as many as the system
// grants when it refuses that many (halving). False, with the store empty,
// when it grants none. Nothing is committed yet.
bool ReserveStore(TriangleStore* store, int32_t capacity);

// Makes the block's first `count` triangles writable (zero until written);
// false when `count` exceeds the capacity or the system refuses the pages.
bool CommitStore(TriangleStore* store, int32_t count);

// Gives the whole range back and empties the store.
void ReleaseStore(TriangleStore* store);

#endif  // VELLAMOR_WORLD_TRIANGLE_STORE_H
