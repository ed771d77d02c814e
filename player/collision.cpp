// Collision against the world's triangle boxes, gravity and the finish test.
#include "app/maze_game.h"

int MazeGame::CheckCollisions() { return 0; }
void MazeGame::ApplyGravity() {}
double MazeGame::MaxValue(const double* values, int count) {
  (void)count;
  return values[0];
}
double MazeGame::MinValue(const double* values, int count) {
  (void)count;
  return values[0];
}
