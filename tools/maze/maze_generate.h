// Random perfect mazes: from a seed, a drawing in the map-of-cells form
// (tools/maze_cells.h) with the start, the finish farthest from it along the
// maze, and stairs along the way between them.
#ifndef VELLAMOR_TOOLS_MAZE_GENERATE_H
#define VELLAMOR_TOOLS_MAZE_GENERATE_H

#include <cstdint>
#include <string>
#include <vector>

namespace maze {

// The frame budget: the benchmark page measures 60 frames a second at about
// 3,500 triangles, so every maze within these limits stays under it.
const int kTriangleBudget = 3500;
const int kMinMazeSide = 2;
const int kMaxMazeSide = 29;  // cells
const int kMaxStairs = 20;
// Worst case: two triangles a cell, two more a stair (its riser), and a wall run of two
// triangles for every inner wall piece and each outer side.
static_assert(2 * kMaxMazeSide * kMaxMazeSide + 2 * kMaxStairs +
                      2 * ((kMaxMazeSide - 1) * (kMaxMazeSide - 1) + 4) <=
                  kTriangleBudget,
              "the largest maze must fit the frame budget");

// A perfect maze of width x height cells made by a randomised depth-first
// backtracker from the start, the middle of the south row. The finish is the
// cell farthest from the start along the maze (the first found, in the
// order cells are reached, at that distance). Up to `stairs` straight
// corridor cells of the way between them become stairs, chosen by the seed;
// every cell beyond a stair is raised floor.
std::vector<std::string> RandomMazeDrawing(uint64_t seed, int width, int height, int stairs);

}  // namespace maze

#endif  // VELLAMOR_TOOLS_MAZE_GENERATE_H
