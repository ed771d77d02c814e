// GL state, projection and the drawing of the world.
#include "app/maze_game.h"

void MazeGame::ResizeScene(int width_, int height_) {
  if (height_ == 0) height_ = 1;
  glViewport(0, 0, width_, height_);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, (double)width_ / (double)height_, 0.1f, 100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

int MazeGame::InitScene() {
  ResetTextureList();
  glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
  LoadWorld();
  return 1;
}

int MazeGame::DrawScene() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  return 1;
}
