// The bitmap font and the on-screen rate text, drawn into a real GL context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/gl_test_window.h"

namespace {

constexpr int kWidth = vt::GameGlTest::kWidth;
constexpr int kHeight = vt::GameGlTest::kHeight;

class TextTest : public vt::GameGlTest {
 protected:
  static float RasterX() {
    GLfloat raster[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    return raster[0];
  }

  // Window position of the overlay's raster point with the text angle at 0:
  // (-0.4, 0) one unit ahead, under the 45 degree projection.
  static float OverlayStartX() {
    const double focal = 1.0 / std::tan(22.5 * M_PI / 180.0);
    const double ndc = -0.4 * focal / ((double)kWidth / kHeight);
    return (float)(kWidth / 2.0 * (1.0 + ndc));
  }

  // Puts the raster at a fixed window point on a cleared frame.
  static void StartAt(int x, int y) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRasterPos2i(x, y);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
  }

  // Lit pixels of the back buffer within a window rectangle.
  static int LitPixels(int x0, int y0, int x1, int y1) {
    std::vector<unsigned char> pixels((size_t)kWidth * kHeight * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    int lit = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, kHeight); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x1, kWidth); ++x) {
        const unsigned char* p = &pixels[((size_t)y * kWidth + x) * 3];
        if (p[0] > 128 || p[1] > 128 || p[2] > 128) ++lit;
      }
    }
    return lit;
  }

  // Advance of one glyph; the font is monospaced.
  float GlyphAdvance() {
    StartAt(10, 100);
    const float start = RasterX();
    g_game->PrintText("M");
    return RasterX() - start;
  }
};

struct PrintCase {
  const char* name;
  std::function<void(MazeGame&)> print;
  int glyphs;  // raster advance in glyph widths
  bool lit;
};

TEST_F(TextTest, PrintTextDrawsFormattedTextAndRestoresTheListBase) {
  const std::string longText(300, 'M');
  const PrintCase cases[] = {
      {"plain text", [](MazeGame& g) { g.PrintText("fps = 60"); }, 8, true},
      {"printf arguments", [](MazeGame& g) { g.PrintText("%s = %i", "fps", -12); }, 9, true},
      {"spaces advance without lighting", [](MazeGame& g) { g.PrintText("   "); }, 3, false},
      {"empty text", [](MazeGame& g) { g.PrintText(""); }, 0, false},
      {"null format", [](MazeGame& g) { g.PrintText(nullptr); }, 0, false},
      // Cut to the 255 characters the buffer holds.
      {"longer than the buffer", [&](MazeGame& g) { g.PrintText("%s", longText.c_str()); },
       255, true},
  };
  const float advance = GlyphAdvance();
  ASSERT_GT(advance, 4.0f) << "the font draws nothing";
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartAt(10, 100);
    glListBase(7);
    const float start = RasterX();
    c.print(*g_game);
    EXPECT_NEAR(RasterX() - start, c.glyphs * advance, 0.5f);
    GLint base = 0;
    glGetIntegerv(GL_LIST_BASE, &base);
    EXPECT_EQ(base, 7);
    EXPECT_EQ(LitPixels(0, 0, kWidth, kHeight) > 0, c.lit);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  }
}

TEST_F(TextTest, OverlayClearsAndPrintsTheRateAtItsPlace) {
  const struct {
    int fps;
    int glyphs;
  } cases[] = {{60, 8}, {0, 7}};
  const float advance = GlyphAdvance();
  ASSERT_GT(advance, 4.0f) << "the font draws nothing";
  const int x = (int)OverlayStartX();
  const int y = kHeight / 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fps);
    // Leftovers of an earlier frame, to be cleared.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    g_fps = c.fps;
    g_game->DrawRateOverlay();

    GLfloat raster[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    EXPECT_NEAR(raster[0] - x, c.glyphs * advance, 1.0f) << "text starts near x " << x;
    EXPECT_NEAR(raster[1], y, 1.0f);
    const int width = (int)(c.glyphs * advance);
    EXPECT_GT(LitPixels(x, y - 8, x + width, y + 24), 20);
    // Nothing but the text is lit.
    EXPECT_EQ(LitPixels(0, 0, kWidth, kHeight), LitPixels(x - 2, y - 10, x + width + 2, y + 26));
  }
}

TEST_F(TextTest, SceneDrawnAfterTheOverlayKeepsTheText) {
  // A wall over the right half of the view, clear of the text on the left.
  Triangle wall = {};
  const Vertex corners[3] = {{0.05f, -5, -2, 0, 0}, {0.05f, 5, -2, 0, 0}, {10, 0.25f, -2, 0, 0}};
  for (int i = 0; i < 3; ++i) wall.vertex[i] = corners[i];
  wall.texture = -1;
  g_triangles = &wall;
  g_triangleCount = 1;

  const int x = (int)OverlayStartX();
  const int y = kHeight / 2;
  g_fps = 60;
  g_rateOverlay = 1;
  g_game->DrawRateOverlay();
  const int textPixels = LitPixels(x, y - 8, x + 120, y + 24);
  ASSERT_GT(textPixels, 20);
  g_game->DrawScene();
  EXPECT_EQ(LitPixels(x, y - 8, x + 120, y + 24), textPixels);
  // The wall was drawn too (white, no texture bound).
  EXPECT_GT(LitPixels(kWidth * 3 / 4, y - 2, kWidth * 3 / 4 + 2, y + 2), 0);
}

TEST_F(TextTest, BuildFontLeavesTheDeviceContextAsItFoundIt) {
  HFONT own = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                          OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, "Courier New");
  SelectObject(g_hDC, own);
  g_game->BuildFont();
  // The font selected before is selected again.
  EXPECT_EQ(SelectObject(g_hDC, own), (HGDIOBJ)own);
  EXPECT_TRUE(glIsList(g_game->fontBase));
  EXPECT_TRUE(glIsList(g_game->fontBase + 95));
  DeleteObject(own);
}

}  // namespace
