// Projection, GL state and the drawing of the world, read back from a real
// GL context: pixels of the back buffer and the matrices GL holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/gl_test_window.h"
#include "support/test_support.h"

namespace {

constexpr int kWidth = vt::GameGlTest::kWidth;
constexpr int kHeight = vt::GameGlTest::kHeight;

const vt::Rgb kBlack = {0, 0, 0};
const vt::Rgb kRed = {255, 0, 0};
const vt::Rgb kGreen = {0, 255, 0};
const vt::Rgb kBlue = {0, 0, 255};
const vt::Rgb kYellow = {255, 255, 0};

::testing::AssertionResult ColourNear(const vt::Rgb& actual, const vt::Rgb& expected) {
  // Each channel may be off by 3 to allow for rounding in the frame buffer: red read back as 252
  // passes, 251 does not.
  if (std::abs(actual.r - expected.r) <= 3 && std::abs(actual.g - expected.g) <= 3 &&
      std::abs(actual.b - expected.b) <= 3) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got (" << actual.r << "," << actual.g << ","
                                       << actual.b << "), want (" << expected.r << ","
                                       << expected.g << "," << expected.b << ")";
}

// The texture is a position in the registry list, not a GL name; -1 stands for no texture.
Triangle MakeTriangle(Vertex a, Vertex b, Vertex c, int32_t texture) {
  Triangle t;
  t.vertex[0] = a;
  t.vertex[1] = b;
  t.vertex[2] = c;
  t.texture = texture;
  return t;
}

// A texture of `size` by `size` texels, rows bottom first as the decoders
// deliver them, made the way the texture registry makes its own.
GLuint MakeTexture(int size, vt::Rgb bottom, vt::Rgb top) {
  std::vector<unsigned char> data;
  for (int row = 0; row < size; ++row) {
    // With size 16, rows 0 to 7 take the bottom colour and rows 8 to 15 the top one. GL places the
    // first row at v = 0.
    const vt::Rgb& c = row < size / 2 ? bottom : top;
    for (int col = 0; col < size; ++col) {
      data.push_back((unsigned char)c.r);
      data.push_back((unsigned char)c.g);
      data.push_back((unsigned char)c.b);
    }
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  // A row of 2 texels is 6 bytes. With the default alignment of 4, GL would look for the second
  // row at byte 8 instead of byte 6.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows are packed
  // The minifying filter above needs a full set of mipmaps; without them the texture is incomplete
  // and GL draws as if texturing were off.
  gluBuild2DMipmaps(GL_TEXTURE_2D, 3, size, size, GL_RGB, GL_UNSIGNED_BYTE, data.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return name;
}

// The game's globals are pointed into the vectors held here, so these must outlive each DrawScene
// call and must not be resized while the globals refer to them.
class SceneTest : public vt::GameGlTest {
 protected:
  // Registry of one solid-coloured texture per colour, position = index.
  void MakeRegistry(const std::vector<vt::Rgb>& colours) {
    // Brought to full size before any link is made, because growing the vector later would move
    // the nodes and leave the next pointers dangling.
    nodes_.assign(colours.size(), TextureNode{});
    for (size_t i = 0; i < colours.size(); ++i) {
      nodes_[i].glTexture = MakeTexture(2, colours[i], colours[i]);
      nodes_[i].next = i + 1 < colours.size() ? &nodes_[i + 1] : nullptr;
    }
    g_textureHead = nodes_.empty() ? nullptr : &nodes_[0];
  }

  void SetWorld(const std::vector<Triangle>& triangles) {
    // Keeps a copy, so a caller may pass a temporary list. Calling again replaces the world.
    triangles_ = triangles;
    g_triangles = triangles_.data();
    g_triangleCount = (int32_t)triangles_.size();
  }

  std::vector<TextureNode> nodes_;
  std::vector<Triangle> triangles_;
};

// The viewport height is separate from the requested one because a height of 0 is raised to 1,
// which also makes the aspect 800 / 1 in that case.
struct ResizeCase {
  int width, height;
  int viewportHeight;
  double aspect;
};

TEST_F(SceneTest, ResizeSetsViewportAndPerspective) {
  const ResizeCase cases[] = {
      {800, 0, 1, 800.0},            // no height becomes one pixel
      {1024, 768, 768, 4.0 / 3.0},   // not an integer division
      {1024, 1024, 1024, 1.0},
  };
  // The cotangent of half the 45 degree vertical field of view, about 2.414.
  const double focal = 1.0 / std::tan(22.5 * M_PI / 180.0);
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Leave a different matrix mode and a moved modelview behind.
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1.0f, 2.0f, 3.0f);
    glMatrixMode(GL_TEXTURE);

    g_game->ResizeScene(c.width, c.height);

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], c.width);
    EXPECT_EQ(viewport[3], c.viewportHeight);

    GLfloat p[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    EXPECT_NEAR(p[5], focal, 1e-4);
    // Element 0 is the focal value divided by the aspect, so this quotient gives the aspect back.
    // The tolerance grows with it: 0.08 for an aspect of 800.
    EXPECT_NEAR(p[5] / p[0], c.aspect, 1e-4 * c.aspect);
    // Near 0.1 and far 100.
    EXPECT_NEAR(p[10], -100.1 / 99.9, 1e-5);
    // This is 2 * far * near / (near - far), that is 2 * 100 * 0.1 / -99.9. Element 11 being -1
    // makes the perspective division use the distance along -z.
    EXPECT_NEAR(p[14], -20.0 / 99.9, 1e-5);
    EXPECT_FLOAT_EQ(p[11], -1.0f);

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // Elements 0, 5, 10 and 15 are the diagonal, so this expects the identity; the translation
    // made above would show in 12 to 14.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f) << "element " << i;
  }
}

TEST_F(SceneTest, InitSceneSetsTheStateOfAFreshContext) {
  // A registry left over from another context must be forgotten.
  TextureNode stale = {};
  // The node lives on this function's stack, so neither global may still point to it when the test
  // ends.
  g_textureHead = &stale;
  g_textureCursor = &stale;
  {
    vt::ScopedChdir in(scratch_);
    EXPECT_EQ(g_game->InitScene(), 1);
  }
  EXPECT_EQ(g_textureHead, nullptr);
  EXPECT_EQ(g_textureCursor, nullptr);

  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  GLint value = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &value);
  EXPECT_EQ(value, GL_LESS);
  glGetIntegerv(GL_SHADE_MODEL, &value);
  EXPECT_EQ(value, GL_SMOOTH);
  glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &value);
  EXPECT_EQ(value, GL_NICEST);
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[0], 0.0f);
  EXPECT_FLOAT_EQ(clear[1], 0.0f);
  EXPECT_FLOAT_EQ(clear[2], 0.0f);
  EXPECT_FLOAT_EQ(clear[3], 0.5f);
  GLfloat depth = 0.0f;
  glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
  EXPECT_FLOAT_EQ(depth, 1.0f);
  // The font was built in this context.
  EXPECT_NE(g_game->fontBase, 0u);
  // The lists start at the space character, code 32, so 'f' with code 102 is the 70th after the
  // base.
  EXPECT_TRUE(glIsList(g_game->fontBase + ('f' - 32)));
}

TEST_F(SceneTest, TexturedTriangleShowsItsPictureUprightAndUntinted) {
  nodes_.assign(1, TextureNode{});
  nodes_[0].glTexture = MakeTexture(16, kRed, kBlue);  // bottom red, top blue
  g_textureHead = &nodes_[0];
  // v runs from 0 at the base to 1 at the apex, as the world file gives it.
  SetWorld({MakeTriangle({-1.5f, -0.75f, -2.0f, 0.0f, 0.0f}, {1.5f, -0.75f, -2.0f, 1.0f, 0.0f},
                         {0.0f, 1.25f, -2.0f, 0.5f, 1.0f}, 0)});
  // Whatever colour is current, the texture must not be tinted by it.
  glColor3ub(0, 0, 0);
  EXPECT_EQ(g_game->DrawScene(), 1);
  // The eye is 0.25 above the feet, so seen from it the triangle runs from y -1 to 1 at distance
  // 2. Three quarters up the view is about 0.41 there, which gives v near 0.71, in the blue half;
  // one quarter up gives v near 0.29, in the red half.
  EXPECT_TRUE(ColourNear(vt::ReadBackPixel(kWidth / 2, kHeight * 3 / 4), kBlue)) << "upper";
  EXPECT_TRUE(ColourNear(vt::ReadBackPixel(kWidth / 2, kHeight / 4), kRed)) << "lower";
  // Outside the triangle the frame is cleared to black.
  EXPECT_TRUE(ColourNear(vt::ReadBackPixel(2, kHeight - 3), kBlack));
}

// Triangles covering the left or the right of the view, just off the centre.
Triangle LeftTriangle(int32_t texture) {
  // All corners share the texture coordinate 0.5, 0.5, so the whole triangle takes a single colour
  // from the middle of its texture.
  return MakeTriangle({-0.05f, -5.0f, -2.0f, 0.5f, 0.5f}, {-0.05f, 5.0f, -2.0f, 0.5f, 0.5f},
                      {-10.0f, 0.25f, -2.0f, 0.5f, 0.5f}, texture);
}
Triangle RightTriangle(int32_t texture) {
  // The mirror image, starting at x 0.05, so the two never overlap and their drawing order shows
  // only through the texture binding.
  return MakeTriangle({0.05f, -5.0f, -2.0f, 0.5f, 0.5f}, {0.05f, 5.0f, -2.0f, 0.5f, 0.5f},
                      {10.0f, 0.25f, -2.0f, 0.5f, 0.5f}, texture);
}

struct BindCase {
  const char* name;
  int boundBefore;  // registry position bound before the frame
  std::vector<Triangle> triangles;
  vt::Rgb left, right;
};

TEST_F(SceneTest, TrianglesBindTheirRegistryPositionOrKeepTheLastBinding) {
  // In the second case position 0 is bound beforehand, but the left triangle binds 1 and the right
  // one inherits it, so both are green. In the third the left triangle has nothing to inherit but
  // position 2, hence blue.
  const BindCase cases[] = {
      {"position 2 is two links after the head", 0, {LeftTriangle(2), RightTriangle(0)},
       kBlue, kRed},
      {"no texture after a textured triangle takes its texture", 0,
       {LeftTriangle(1), RightTriangle(-1)}, kGreen, kGreen},
      {"no texture first keeps what was bound before the frame", 2,
       {LeftTriangle(-1), RightTriangle(1)}, kBlue, kGreen},
  };
  MakeRegistry({kRed, kGreen, kBlue});
  for (const BindCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetWorld(c.triangles);
    // Set again for each case, because building the registry and drawing the previous frame both
    // leave a binding of their own.
    glBindTexture(GL_TEXTURE_2D, nodes_[c.boundBefore].glTexture);
    g_game->DrawScene();
    EXPECT_TRUE(ColourNear(vt::ReadBackPixel(kWidth / 4, kHeight / 2), c.left)) << "left";
    EXPECT_TRUE(ColourNear(vt::ReadBackPixel(kWidth * 3 / 4, kHeight / 2), c.right)) << "right";
  }
}

struct CameraCase {
  const char* name;
  float heading, pitch, posX;
  vt::Rgb centre;
};

TEST_F(SceneTest, CameraFollowsHeadingPitchAndPosition) {
  MakeRegistry({kRed, kGreen, kBlue, kYellow});
  // Each triangle uses the registry position equal to its own index, so the colour at the centre
  // of the view tells which one the camera faces.
  SetWorld({
      // ahead, on the player's left, below, and ahead of x = 3
      MakeTriangle({-1, -1, -2, 0, 0}, {1, -1, -2, 1, 0}, {0, 1.5f, -2, 0, 1}, 0),
      MakeTriangle({-2, -1, -1, 0, 0}, {-2, -1, 1, 1, 0}, {-2, 1.5f, 0, 0, 1}, 1),
      MakeTriangle({-1, -2, -1, 0, 0}, {1, -2, -1, 1, 0}, {0, -2, 1, 0, 1}, 2),
      MakeTriangle({2, -1, -2, 0, 0}, {4, -1, -2, 1, 0}, {3, 1.5f, -2, 0, 1}, 3),
  });
  const CameraCase cases[] = {
      {"all zero looks along -z", 0, 0, 0, kRed},
      {"heading 90 turns to the left", 90, 0, 0, kGreen},
      {"heading -270 is the same turn", -270, 0, 0, kGreen},
      {"pitch 90 looks down", 0, 90, 0, kBlue},
      {"the player moved to x 3", 0, 0, 3, kYellow},
  };
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All three values are written for each case, so no turn or move carries over from the one
    // before.
    g_heading = c.heading;
    g_pitch = c.pitch;
    g_posX = c.posX;
    g_game->DrawScene();
    EXPECT_TRUE(ColourNear(vt::ReadBackPixel(kWidth / 2, kHeight / 2), c.centre));
  }
}

struct EyeCase {
  float posX, posY, posZ, bob;
  float tx, ty, tz;
};

TEST_F(SceneTest, EyeSitsAboveTheFeetByOffsetAndBob) {
  // The expected shift is the negated eye position, with y being posY + 0.25 + bob: 5 + 0.25 +
  // 0.05 gives -5.3, and 0 + 0.25 - 0.05 gives -0.2.
  const EyeCase cases[] = {
      {0, 0, 0, 0, 0, -0.25f, 0},
      {0, 5, 0, 0.05f, 0, -5.3f, 0},
      {1, 0, -2, -0.05f, -1, -0.2f, 2},
  };
  for (const EyeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pos " << c.posX << "," << c.posY << "," << c.posZ
                                      << " bob " << c.bob);
    g_posX = c.posX;
    g_posY = c.posY;
    g_posZ = c.posZ;
    g_bobOffset = c.bob;
    g_game->DrawScene();
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // Elements 12 to 14 hold the translation. They equal the plain negated eye position only while
    // heading and pitch are zero, since a rotation would mix the axes.
    EXPECT_NEAR(m[12], c.tx, 1e-5);
    EXPECT_NEAR(m[13], c.ty, 1e-5);
    EXPECT_NEAR(m[14], c.tz, 1e-5);
  }
}

TEST_F(SceneTest, ClearsOnlyWhenTheOverlayIsOff) {
  const struct {
    int overlay;
    vt::Rgb left;
  } cases[] = {{0, kBlack}, {1, kRed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overlay);
    // What an earlier step of the frame left in the buffer.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Puts back the clear colour InitScene sets. Otherwise a clear inside DrawScene would paint
    // red again and the two cases would look the same.
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    // With 0 the frame is cleared and the red disappears; with 1 the red must still be there after
    // drawing.
    g_rateOverlay = c.overlay;
    g_game->DrawScene();
    EXPECT_TRUE(ColourNear(vt::ReadBackPixel(kWidth / 2, kHeight / 2), c.left));
  }
}

}  // namespace
