// The port's GDI font calls and wglUseFontBitmapsA, drawn with a real GL
// context and read back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "core/test_controls.h"
#include "win32_api.h"

namespace {

// Checks font selection and glyph display lists, first through invented DC handles alone and then
// by drawing into an SDL window and reading the pixels back. The fixture opens a GL context and
// reserves 96 list names; a test fills them with Build, draws a string with Print and measures the
// result with LitPixels. Each Print clears the back buffer first, so LitPixels sees just the
// latest string. The last two tests point fontconfig at a private configuration and reset the
// platform before and after their build, so the change ends with them.
HDC FakeDc(int n) { return reinterpret_cast<HDC>(static_cast<uintptr_t>(0x1000 + n)); }

// The sign of height goes through untouched, because the tests depend on it. The caller owns the
// handle and gives it to DeleteObject.
HFONT Font(int height, int weight, const char* face) {
  return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS,
                     CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, face);
}

TEST(FontObjectTest, SelectionIsPerDcAndDeletionForgetsTheFont) {
  vt::ResetGameState();
  HFONT a = Font(-24, FW_BOLD, "Courier New");
  HFONT b = Font(12, FW_NORMAL, "Courier New");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);

  EXPECT_EQ(SelectObject(nullptr, a), nullptr);
  EXPECT_EQ(SelectObject(FakeDc(1), a), nullptr);  // the default font was in
  EXPECT_EQ(SelectObject(FakeDc(2), b), nullptr);  // each DC has its own
  EXPECT_EQ(SelectObject(FakeDc(1), b), a);
  EXPECT_EQ(SelectObject(FakeDc(1), nullptr), b);  // back to the default
  EXPECT_EQ(SelectObject(FakeDc(1), a), nullptr);

  // A non-null address that CreateFontA never returned, so refusing null alone is not enough to
  // pass.
  int notAFont = 0;
  EXPECT_EQ(SelectObject(FakeDc(1), &notAFont), nullptr);
  EXPECT_EQ(SelectObject(FakeDc(1), a), a) << "a failed selection changes nothing";

  EXPECT_EQ(DeleteObject(a), TRUE);
  EXPECT_EQ(DeleteObject(a), FALSE);
  EXPECT_EQ(DeleteObject(nullptr), FALSE);
  EXPECT_EQ(DeleteObject(&notAFont), FALSE);
  // Null is also what a DC on its default font returns, so this line proves little alone. The next
  // one settles it: it would return a if the selection had worked.
  EXPECT_EQ(SelectObject(FakeDc(1), a), nullptr) << "a deleted font cannot be selected";
  EXPECT_EQ(SelectObject(FakeDc(1), b), nullptr) << "deleting left the DC on its default";
  EXPECT_EQ(DeleteObject(b), TRUE);
  vt::ResetGameState();
}

// A window with a compatibility GL context, pixel coordinates from the
// bottom-left corner, and 96 lists for characters 32 to 127.
class FontGlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 96;

  void SetUp() override {
    vt::ResetGameState();
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') GTEST_SKIP() << "needs an X display";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Set once the subsystem is up, so TearDown, which also runs after a skip or a failed
    // assertion here, undoes what was really done.
    video_ = true;
    // Display lists, the matrix stack and the raster position are absent from a core profile.
    // Attributes count only if set before the window and context are made.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("font test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    ASSERT_NE(context_, nullptr) << SDL_GetError();
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel, so y = 40 in Print is row 40 in Lit::perRow.
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glColor3f(1, 1, 1);
    base_ = glGenLists(96);
    ASSERT_NE(base_, 0u);
  }

  void TearDown() override {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    vt::ResetGameState();
  }

  // The game's own sequence: create, select, make the lists, restore, delete.
  BOOL Build(int height, const char* face) {
    HFONT font = Font(height, FW_BOLD, face);
    // Null here means the default font was in, and passing it back restores that. The lists keep
    // their glyphs after the font is deleted.
    HGDIOBJ previous = SelectObject(dc_, font);
    BOOL made = wglUseFontBitmapsA(dc_, 32, 96, base_);
    SelectObject(dc_, previous);
    DeleteObject(font);
    return made;
  }

  // Clears, prints at (x, y) and gives how far the raster position moved.
  float Print(int x, int y, const char* text) {
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2i(x, y);
    // glCallLists adds the base to each byte: 'A' is 65, so it calls list base_ + 33.
    glListBase(base_ - 32);
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    GLfloat position[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    return position[0] - static_cast<float>(x);
  }

  // The limits start inside out so the first lit pixel replaces them all. With nothing lit, top
  // stays -1 and is no index into perRow.
  struct Lit {
    int count = 0;
    int left = kWidth, right = -1, bottom = kHeight, top = -1;
    std::vector<int> perRow = std::vector<int>(kHeight, 0);
  };

  static Lit LitPixels() {
    std::vector<unsigned char> pixels(kWidth * kHeight * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, as the index below assumes: x = 2, y = 1 starts at byte
    // (320 + 2) * 3 = 966.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    Lit lit;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Text is white on black, so the red channel alone tells; 128 is the half-bright mark.
        if (pixels[(y * kWidth + x) * 3] < 128) continue;
        ++lit.count;
        ++lit.perRow[y];
        lit.left = std::min(lit.left, x);
        lit.right = std::max(lit.right, x);
        lit.bottom = std::min(lit.bottom, y);
        lit.top = std::max(lit.top, y);
      }
    }
    return lit;
  }

  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLuint base_ = 0;
  HDC dc_ = FakeDc(7);
};

TEST_F(FontGlTest, TextDrawsOnTheBaselineAndAdvancesByItsWidth) {
  // 8 differs from GL's default of 4, so putting back the default instead of the saved value would
  // show.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
  ASSERT_EQ(Build(-24, "Courier New"), TRUE);
  GLint alignment = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  EXPECT_EQ(alignment, 8) << "the caller's unpack alignment must come back";

  const float space = Print(20, 40, " ");
  EXPECT_EQ(LitPixels().count, 0);
  // A 24-pixel bold monospace is a little over half as wide as it is high.
  EXPECT_GE(space, 12.0f);
  EXPECT_LE(space, 16.0f);

  const float width = Print(20, 40, "fps = 60");
  EXPECT_FLOAT_EQ(width, 8 * space);
  Lit text = LitPixels();
  EXPECT_GT(text.count, 100);
  EXPECT_GE(text.left, 20);
  EXPECT_LE(text.right, 20 + static_cast<int>(width));
  EXPECT_LT(text.bottom, 40) << "'p' reaches below the baseline";
  EXPECT_GE(text.bottom, 40 - 8);
  EXPECT_GE(text.top, 40 + 14);
  EXPECT_LE(text.top, 40 + 24);

  // 'T' sits on the baseline with its bar at the top: rows are not flipped.
  Print(20, 40, "T");
  Lit tee = LitPixels();
  EXPECT_EQ(tee.bottom, 40);
  // The bar is the widest row. Flipped rows would put the stem on top and fail this.
  EXPECT_GT(tee.perRow[tee.top], 2 * tee.perRow[tee.bottom]);
}

TEST_F(FontGlTest, NegativeHeightMeansCharacterHeightPositiveMeansCell) {
  ASSERT_EQ(Build(-24, "Courier New"), TRUE);
  const float character = Print(10, 30, "WWWW");
  ASSERT_EQ(Build(24, "Courier New"), TRUE);
  const float cell = Print(10, 30, "WWWW");
  // The cell includes the leading above and below, so its letters are smaller.
  EXPECT_LT(cell, character);
  // With four advances of 14, character is 56 and cell must lie between 42 and 56.
  EXPECT_GT(cell, 0.75f * character);
}

TEST_F(FontGlTest, AnUnknownFaceFallsBackToAMonospace) {
  ASSERT_EQ(Build(-24, "No Such Face Anywhere"), TRUE);
  // The two calls may run in either order; the pixel count below holds for both strings.
  EXPECT_FLOAT_EQ(Print(10, 30, "iiii"), Print(10, 30, "WWWW"));
  EXPECT_GT(LitPixels().count, 50);
}

// Noto Mono carries no spacing=100 in fontconfig; a bold proportional face
// beside it matches a bold request better, so only the faces' own advances
// can pick the monospace one.
TEST_F(FontGlTest, AMonospaceFaceThatFontconfigDoesNotMarkIsTaken) {
  const char* kNotoMono = "/usr/share/fonts/truetype/noto/NotoMono-Regular.ttf";
  const char* kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  for (const char* file : {kNotoMono, kSansBold}) {
    ASSERT_EQ(access(file, R_OK), 0) << file << ": scripts/install-deps.sh test installs it";
  }
  const std::string dir = vt::MakeScratchDir("font_unmarked_mono");
  ASSERT_EQ(symlink(kNotoMono, (dir + "/NotoMono-Regular.ttf").c_str()), 0);
  ASSERT_EQ(symlink(kSansBold, (dir + "/DejaVuSans-Bold.ttf").c_str()), 0);
  vt::WriteFile(dir + "/fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + dir +
                                         "</dir><cachedir>" + dir + "/cache</cachedir></fontconfig>\n");
  setenv("FONTCONFIG_FILE", (dir + "/fonts.conf").c_str(), 1);
  vl::ResetPlatform();
  const BOOL made = Build(-24, "No Such Face Anywhere");
  unsetenv("FONTCONFIG_FILE");
  vl::ResetPlatform();

  // Checked only now because a failed ASSERT leaves the test at once, which would have left
  // FONTCONFIG_FILE set for later tests.
  ASSERT_EQ(made, TRUE);
  EXPECT_FLOAT_EQ(Print(10, 30, "iiii"), Print(10, 30, "WWWW"));
  EXPECT_GT(LitPixels().count, 50);
}

TEST_F(FontGlTest, WithoutAnyFontTheListsDrawNothing) {
  ASSERT_EQ(Build(-24, "Courier New"), TRUE);
  // Proves the lists hold glyphs first, so the silence below must come from the failed build.
  ASSERT_GT(Print(10, 30, "fps"), 0.0f);

  // A fontconfig that knows no font folder at all.
  const std::string dir = vt::MakeScratchDir("font_none");
  vt::WriteFile(dir + "/fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  setenv("FONTCONFIG_FILE", (dir + "/fonts.conf").c_str(), 1);
  vl::ResetPlatform();
  const BOOL made = Build(-24, "Courier New");
  unsetenv("FONTCONFIG_FILE");
  vl::ResetPlatform();

  EXPECT_EQ(made, FALSE);
  EXPECT_EQ(Print(10, 30, "fps"), 0.0f);
  EXPECT_EQ(LitPixels().count, 0) << "the earlier glyphs must not survive a failed build";
}

}  // namespace
