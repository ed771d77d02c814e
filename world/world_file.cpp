// The world file: triangles, their texture names and the finish texture.
#include "world/world_file.h"

#include "app/maze_game.h"

static bool s_lastLoadSucceeded = false;

bool LastWorldLoadSucceeded() { return s_lastLoadSucceeded; }

int MazeGame::ReadDataLine(FILE* file, char* line) {
  (void)file;
  (void)line;
  return 0;
}

void MazeGame::LoadWorld() {
  s_lastLoadSucceeded = false;
  g_triangles = nullptr;
  g_triangleCount = 0;
  FindFinishTexture();
}

int MazeGame::FindFinishTexture() {
  finishTexture = 0;
  return finishTexture;
}
