// Generated worlds for the benchmarks: small triangles spread over a large
// area, maze-like grids seen from the start, and the files and folders that
// hold them, so the game's own loader and drawing can be measured on them.
#ifndef VELLAMOR_BENCH_BENCH_WORLDS_H
#define VELLAMOR_BENCH_BENCH_WORLDS_H

#include <cstdint>
#include <string>
#include <vector>

#include "world/world_types.h"

namespace bench {

// The shipped texture names a generated world uses; a triangle's texture is
// an index into this list, or -1.
extern const char* const kTextureNames[4];

// Small triangles (sides of about one unit) spread evenly over a square of
// `side` units around the origin at heights 0 to 3; x is stored as the game
// stores it (already negated).
std::vector<Triangle> SpreadWorld(int count, float side, uint32_t seed);

// A maze-like grid of 1-unit cells north of the start (the origin): floor
// tiles and 1.5-unit walls, about `count` triangles, nearest cells first.
std::vector<Triangle> MazeWorld(int count, uint32_t seed);

// The world file text for `triangles` (first numbers written negated, as the
// loader expects), numbers with `decimals` digits after the point.
std::string WorldFileText(const std::vector<Triangle>& triangles, int decimals);

void WriteText(const std::string& path, const std::string& text);

// A fresh folder `dir` with data/world.txt holding `text` and, when
// `sourceRoot` is given, the shipped data/textures copied beside it.
void MakeWorldFolder(const std::string& dir, const std::string& text,
                     const std::string& sourceRoot);

}  // namespace bench

#endif  // VELLAMOR_BENCH_BENCH_WORLDS_H
