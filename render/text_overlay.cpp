// The bitmap font and the on-screen frame-rate text.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/maze_game.h"

void MazeGame::BuildFont() {
  // One list per printable ASCII character, 32 to 127.
  fontBase = glGenLists(96);
  HFONT font = CreateFontA(-24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                           OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           FF_DONTCARE | DEFAULT_PITCH, "Courier New");
  HGDIOBJ previous = SelectObject(g_hDC, font);
  wglUseFontBitmapsA(g_hDC, 32, 96, fontBase);
  SelectObject(g_hDC, previous);
  // The lists keep their bitmaps; the GDI font is no longer needed.
  DeleteObject(font);
}

void MazeGame::PrintText(const char* format, ...) {
  if (format == nullptr) return;
  char text[256];
  va_list args;
  va_start(args, format);
  // A longer text is cut to the buffer rather than overrunning it.
  const int written = std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  if (written < 0) text[0] = '\0';

  glPushAttrib(GL_LIST_BIT);
  // Character code c then selects list fontBase + c - 32 directly.
  glListBase(fontBase - 32);
  glCallLists((GLsizei)std::strlen(text), GL_UNSIGNED_BYTE, text);
  glPopAttrib();
}

void MazeGame::DrawRateOverlay() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -1.0f);
  // textAngle is radians and never changes, so the text keeps one place.
  const double angle = textAngle;
  glRasterPos2f((float)(-0.45 + 0.05 * std::cos(angle)), (float)(0.32 * std::sin(angle)));
  PrintText("fps = %i", g_fps);
}
