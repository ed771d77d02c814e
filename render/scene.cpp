// GL state, projection and the drawing of the world.
#include "app/maze_game.h"

void MazeGame::ResizeScene(int width_, int height_) {
  // A window shrunk to no height must not divide by zero.
  if (height_ == 0) height_ = 1;
  glViewport(0, 0, width_, height_);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The near plane is the float 0.1 widened, so depth precision matches
  // what the world was tuned with.
  const float aspect = (float)width_ / (float)height_;
  gluPerspective(45.0, (double)aspect, (double)0.1f, 100.0);
  // Drawing relies on the modelview matrix being current from here on.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

int MazeGame::InitScene() {
  ResetTextureList();
  glEnable(GL_TEXTURE_2D);
  glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
  glClearDepth(1.0);
  glDepthFunc(GL_LESS);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  // The font and the textures belong to this context, so both are made anew.
  BuildFont();
  LoadWorld();
  return 1;
}

int MazeGame::DrawScene() {
  // With the overlay on, the frame was cleared before its text was drawn.
  if (g_rateOverlay == 0) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  glRotatef(g_pitch, 1.0f, 0.0f, 0.0f);
  glRotatef(360.0f - g_heading, 0.0f, 1.0f, 0.0f);
  glTranslatef(-g_posX, (float)(-g_bobOffset - 0.25 - g_posY), -g_posZ);

  const int32_t count = g_triangleCount;
  glColor3ub(255, 255, 255);
  for (int32_t i = 0; i < count; ++i) {
    const Triangle& triangle = g_triangles[i];
    // A triangle without texture keeps whatever was bound last.
    if (triangle.texture != -1) {
      const TextureNode* node = g_textureHead;
      for (int32_t step = 0; step < triangle.texture; ++step) node = node->next;
      glBindTexture(GL_TEXTURE_2D, node->glTexture);
    }
    glBegin(GL_TRIANGLES);
    for (const Vertex& corner : triangle.vertex) {
      glTexCoord2f(corner.u, corner.v);
      glVertex3f(corner.x, corner.y, corner.z);
    }
    glEnd();
  }
  return 1;
}
