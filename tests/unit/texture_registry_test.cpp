// The texture registry with real pictures in a real GL context: which decoder
// reads a file, what texture it becomes, and the positions of names whose
// pictures fail.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "support/hostile_inputs.h"
#include "support/jpeg_fixtures.h"
#include "support/test_support.h"
#include "world/bmp_decoder.h"
#include "world/texture_registry.h"
#include "world/world_file.h"

namespace {

void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>((value >> 8) & 0xff);
}

void Put32(std::string& out, unsigned value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

// A 2x2 24-bit BMP; `rgb` lists the bottom row first, left to right.
std::string TinyBmp(const unsigned char rgb[4][3]) {
  std::string out = "BM";
  Put32(out, 14 + 40 + 16);  // file size
  Put32(out, 0);
  Put32(out, 14 + 40);       // pixel data offset
  Put32(out, 40);            // info header
  Put32(out, 2);
  Put32(out, 2);
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);             // no compression
  Put32(out, 16);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) {
      const unsigned char* p = rgb[row * 2 + col];
      out += static_cast<char>(p[2]);
      out += static_cast<char>(p[1]);
      out += static_cast<char>(p[0]);
    }
    out += std::string(2, '\0');  // rows pad to 4 bytes
  }
  return out;
}

// An 8x8 JPEG of one colour, written by libjpeg's own compressor.
void WriteSolidJpeg(const std::string& path, int r, int g, int b) {
  std::vector<unsigned char> pixels;
  for (int i = 0; i < 8 * 8; ++i) {
    pixels.push_back(static_cast<unsigned char>(r));
    pixels.push_back(static_cast<unsigned char>(g));
    pixels.push_back(static_cast<unsigned char>(b));
  }
  ASSERT_TRUE(vt::WriteJpeg(path, 8, 8, pixels, 3, JCS_RGB, nullptr, 100));
}

const unsigned char kBmpPixels[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
const int kJpegColour[3] = {200, 40, 90};

std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : vl::MessageBoxLog()) texts.push_back(box.caption + ": " + box.text);
  return texts;
}

std::vector<TextureNode*> Nodes() {
  std::vector<TextureNode*> nodes;
  for (TextureNode* node = g_textureHead; node != nullptr; node = node->next) nodes.push_back(node);
  return nodes;
}

// Level 0 of a texture, tightly packed RGB.
std::vector<unsigned char> TexturePixels(GLuint texture, int* width, int* height) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, height);
  std::vector<unsigned char> pixels(static_cast<size_t>(*width) * *height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// A game window with its GL context current, in a folder with a world that
// names nothing, so the creation's own load shows no message.
class TextureRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = vt::MakeScratchDir(std::string("texture_registry_") + info->name());
    std::filesystem::create_directories(dir_ + "/data/textures");
    vt::WriteFile(dir_ + "/data/world.txt", "NUMPOLLIES 0\n");
    here_ = std::make_unique<vt::ScopedChdir>(dir_);
    g_game = new MazeGame(25.0f, 1024, 768, 16);
    ASSERT_TRUE(g_game->CreateGameWindow("Vellamor", 1024, 768, 16, false));
    ASSERT_NE(g_hRC, nullptr);
    vl::ClearMessageBoxLog();
  }

  void TearDown() override {
    if (g_game != nullptr) g_game->DestroyGameWindow();
    here_.reset();
    vt::ResetGameState();
  }

  void Texture(const std::string& name, const std::string& bytes) {
    vt::WriteFile(dir_ + "/data/textures/" + name, bytes);
  }

  std::string dir_;
  std::unique_ptr<vt::ScopedChdir> here_;
};

// Every file is tried as a BMP first and as a JPEG second, whatever its name.
TEST_F(TextureRegistry, ContentNotExtensionChoosesTheDecoder) {
  struct Case {
    const char* name;
    bool jpeg;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"WALL.BMP", false, {}},
      {"WALL.JPG", false, {}},
      {"NOEXT", false, {}},
      {"PHOTO.JPG", true, {"Error: Unknown DIB file format."}},
      {"PHOTO.BMP", true, {"Error: Unknown DIB file format."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.jpeg) {
      WriteSolidJpeg(dir_ + "/data/textures/" + c.name, kJpegColour[0], kJpegColour[1],
                     kJpegColour[2]);
    } else {
      Texture(c.name, TinyBmp(kBmpPixels));
    }
    g_game->ResetTextureList();
    vl::ClearMessageBoxLog();

    EXPECT_EQ(g_game->LoadTexture(c.name), 1);
    EXPECT_EQ(BoxTexts(), c.boxes);
    ASSERT_NE(g_textureHead, nullptr);
    EXPECT_STREQ(g_textureHead->fileName, c.name);
    ASSERT_NE(g_textureHead->glTexture, 0u);

    int width = 0, height = 0;
    std::vector<unsigned char> pixels = TexturePixels(g_textureHead->glTexture, &width, &height);
    if (c.jpeg) {
      ASSERT_EQ(width, 8);
      ASSERT_EQ(height, 8);
      for (size_t i = 0; i < pixels.size(); ++i) EXPECT_NEAR(pixels[i], kJpegColour[i % 3], 3) << i;
    } else {
      ASSERT_EQ(width, 2);
      ASSERT_EQ(height, 2);
      std::vector<unsigned char> expected(&kBmpPixels[0][0], &kBmpPixels[0][0] + 12);
      EXPECT_EQ(pixels, expected);  // bottom row first, as texture row 0
    }
    GLint minFilter = 0, magFilter = 0, level1Width = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1Width);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(magFilter, GL_LINEAR);
    EXPECT_EQ(level1Width, c.jpeg ? 4 : 1);  // the mipmap chain exists
  }
}

// A name takes its position before its picture loads; one that fails keeps it
// with no texture, and the next name follows it.
TEST_F(TextureRegistry, FailedPicturesKeepTheirPositions) {
  Texture("A.BMP", TinyBmp(kBmpPixels));
  WriteSolidJpeg(dir_ + "/data/textures/D.JPG", 1, 2, 3);
  g_game->ResetTextureList();

  struct Step {
    std::string name;
    int result;
    bool textured;
    std::string storedName;
  };
  const Step steps[] = {
      {"A.BMP", 1, true, "A.BMP"},
      {"MISSING.BMP", 0, false, "MISSING.BMP"},
      {"", 0, false, ""},  // the path is the textures folder itself
      {"D.JPG", 1, true, "D.JPG"},
      {"A-NAME-FAR-TOO-LONG-FOR-THE-NODE.BMP", 0, false, "A-NAME-FAR-TOO-LONG"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(g_game->LoadTexture(step.name.c_str()), step.result);
    EXPECT_EQ(g_textureCursor->glTexture != 0, step.textured);
    EXPECT_EQ(g_textureCursor->fileName, step.storedName);
    EXPECT_EQ(g_textureCursor->next, nullptr);
  }
  std::vector<TextureNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 5u);
  EXPECT_EQ(nodes.front(), g_textureHead);
  EXPECT_EQ(nodes.back(), g_textureCursor);
  EXPECT_NE(nodes[0]->glTexture, nodes[3]->glTexture);
  // A missing file costs exactly one message, whatever its extension.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"ERROR: Error loading jpg file.",
                                                  "ERROR: Error loading jpg file.",
                                                  "Error: Unknown DIB file format.",
                                                  "ERROR: Error loading jpg file."}));
}

// A file that is neither a BMP the decoder reads nor a JPEG costs the BMP
// decoder's message and "Error loading jpg file.", and the game goes on with
// the name in its place and no texture.
TEST_F(TextureRegistry, UnreadableFilesLeaveTheNameUntextured) {
  std::string bitFields = TinyBmp(kBmpPixels);
  bitFields[28] = 32;  // bit count
  bitFields[30] = 3;   // compression: bit fields
  std::string header124 = TinyBmp(kBmpPixels);
  header124[14] = 124;
  struct Case {
    const char* name;
    std::string bytes;
    std::string bmpMessage;
  };
  const Case cases[] = {
      {"PNG.BMP", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x08", 20),
       "Error: Unknown DIB file format."},
      {"CUT.BMP", TinyBmp(kBmpPixels).substr(0, 40), "Error: Image file conversion error."},
      {"EMPTY.BMP", "", "Error: Failed to open DIB file data/textures/EMPTY.BMP.\n"},
      {"V5HEADER.BMP", header124, "Error: Unknown DIB file format."},
      {"FIELDS.BMP", bitFields, "Error: Image file conversion error."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture(c.name, c.bytes);
    g_game->ResetTextureList();
    vl::ClearMessageBoxLog();
    EXPECT_EQ(g_game->LoadTexture(c.name), 0);
    ASSERT_NE(g_textureHead, nullptr);
    EXPECT_STREQ(g_textureHead->fileName, c.name);
    EXPECT_EQ(g_textureHead->glTexture, 0u);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{c.bmpMessage, "ERROR: Error loading jpg file."}));
  }
}

// Only regular files inside data/textures/ are read. Anything else fails at
// once as a missing file does, with its one message, instead of waiting on a
// FIFO or a device or reaching outside the world's folder.
TEST_F(TextureRegistry, OnlyRegularFilesInTheTextureFolderAreRead) {
  namespace fs = std::filesystem;
  Texture("A.BMP", TinyBmp(kBmpPixels));
  fs::create_directories(dir_ + "/data/textures/Sub");
  Texture("Sub/B.BMP", TinyBmp(kBmpPixels));
  fs::create_directories(dir_ + "/data/textures/FOLDER.BMP");
  ASSERT_EQ(mkfifo((dir_ + "/data/textures/PIPE.BMP").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir_ + "/data/textures/ZERO.BMP");
  fs::create_symlink("/dev/tty", dir_ + "/data/textures/TTY.BMP");
  vt::WriteFile(dir_ + "/data/OUTSIDE.BMP", TinyBmp(kBmpPixels));

  struct Case {
    const char* name;
    bool loads;
  };
  const Case cases[] = {
      {"A.BMP", true},
      {"sub/b.bmp", true},  // subfolders stay allowed
      {"Sub\\B.BMP", true},
      {"A.BMP ", true},  // Windows drops trailing dots and spaces
      {"a.bmp. .", true},
      {"PIPE.BMP", false},
      {"ZERO.BMP", false},
      {"TTY.BMP", false},
      {"FOLDER.BMP", false},
      {"../OUTSIDE.BMP", false},
      {"..\\OUTSIDE.BMP", false},
      {"Sub/../A.BMP", false},
      {".. /OUTSIDE.BMP", false},
      {".../OUTSIDE.BMP", false},
      {"/dev/zero", false},
      {"\\dev\\zero", false},
      {"C:OUTSIDE.BMP", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_game->ResetTextureList();
    vl::ClearMessageBoxLog();
    EXPECT_EQ(g_game->LoadTexture(c.name), c.loads ? 1 : 0);
    ASSERT_NE(g_textureHead, nullptr);
    EXPECT_STREQ(g_textureHead->fileName, c.name);
    EXPECT_EQ(g_textureHead->glTexture != 0, c.loads);
    EXPECT_EQ(BoxTexts(), c.loads ? std::vector<std::string>{}
                                  : std::vector<std::string>{"ERROR: Error loading jpg file."});
  }
}

// Names that Windows resolves to one file share one decode and one GL
// texture; each still has its own node and position.
TEST_F(TextureRegistry, CaseVariantsShareOneTexture) {
  Texture("WALL.BMP", TinyBmp(kBmpPixels));
  g_game->ResetTextureList();
  for (const char* name : {"WALL.BMP", "wall.bmp", "MISSING", "Wall.Bmp"}) g_game->LoadTexture(name);
  std::vector<TextureNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_NE(nodes[0]->glTexture, 0u);
  EXPECT_EQ(nodes[1]->glTexture, nodes[0]->glTexture);
  EXPECT_EQ(nodes[3]->glTexture, nodes[0]->glTexture);
  EXPECT_STREQ(nodes[1]->fileName, "wall.bmp");
  EXPECT_STREQ(nodes[3]->fileName, "Wall.Bmp");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"ERROR: Error loading jpg file."}));
}

// One world load decodes at most 256 MiB of pixels; a picture past that is
// refused like an undecodable one, and the next load starts afresh.
TEST_F(TextureRegistry, PicturesPastTheBudgetAreRefused) {
  auto put = [this](const char* name, int32_t width, int32_t height) {
    const vt::Bytes bytes = vt::EmptyRle8Bmp(width, height);
    Texture(name, std::string(bytes.begin(), bytes.end()));
  };
  put("BIG.BMP", 8192, 8192);      // 192 MiB
  put("HALF.BMP", 8192, 4096);     // 96 MiB: past the budget after BIG
  put("QUARTER.BMP", 4096, 4096);  // 48 MiB: still within it
  const std::vector<std::string> refused = {"Error: Image file conversion error.",
                                            "ERROR: Error loading jpg file."};
  struct Step {
    const char* name;
    bool reset;
    int result;
  };
  const Step steps[] = {
      {"BIG.BMP", true, 1}, {"HALF.BMP", false, 0}, {"QUARTER.BMP", false, 1},
      {"HALF.BMP", true, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.reset) g_game->ResetTextureList();
    vl::ClearMessageBoxLog();
    EXPECT_EQ(g_game->LoadTexture(step.name), step.result);
    EXPECT_EQ(BoxTexts(), step.result == 1 ? std::vector<std::string>{} : refused);
  }
  // Outside the registry only the pixel limit holds.
  RgbImage* image = LoadDibImage("data/textures/HALF.BMP");
  ASSERT_NE(image, nullptr);
  std::free(image->data);
  std::free(image);
}

TEST_F(TextureRegistry, BitmapProbeIsSilent) {
  Texture("A.BMP", TinyBmp(kBmpPixels));
  EXPECT_EQ(g_game->LoadBitmapImage(nullptr), nullptr);
  EXPECT_EQ(g_game->LoadBitmapImage("data/textures/MISSING.BMP"), nullptr);
  EXPECT_EQ(g_game->LoadBitmapImage("data/textures/"), nullptr);
  EXPECT_TRUE(vl::MessageBoxLog().empty());

  RgbImage* image = g_game->LoadBitmapImage("data/textures/A.BMP");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 2);
  std::free(image->data);
  std::free(image);

  TextureNode node{};
  EXPECT_EQ(LoadJpegTexture(&node, nullptr), 0);
  EXPECT_EQ(node.glTexture, 0u);
}

TEST_F(TextureRegistry, ResetStartsTheRegistryAfresh) {
  g_game->LoadTexture("A");
  g_game->LoadTexture("B");
  g_game->ResetTextureList();
  EXPECT_EQ(g_textureHead, nullptr);
  EXPECT_EQ(g_textureCursor, nullptr);
  g_game->LoadTexture("C");
  ASSERT_NE(g_textureHead, nullptr);
  EXPECT_EQ(g_textureHead, g_textureCursor);
  EXPECT_STREQ(g_textureHead->fileName, "C");
}

// Re-creating the window (the full-screen toggle) loads the world again in a
// new context: the same names in the same order, with live textures there.
TEST_F(TextureRegistry, WindowRecreationRebuildsTheSameRegistry) {
  Texture("A.BMP", TinyBmp(kBmpPixels));
  WriteSolidJpeg(dir_ + "/data/textures/B.BMP", 9, 9, 9);
  const char tri[] = "1 0 1 0 0\n2 0 2 1 0\n3 0 3 1 1\n";
  vt::WriteFile(dir_ + "/data/world.txt", std::string("NUMPOLLIES 3\n") + tri + "#B.BMP\n" + tri +
                                              "#GONE.BMP\n" + tri + "#A.BMP\n");
  std::vector<std::vector<std::string>> names;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    g_game->DestroyGameWindow();
    ASSERT_TRUE(g_game->CreateGameWindow("Vellamor", 1024, 768, 16, false));
    std::vector<std::string> passNames;
    for (TextureNode* node : Nodes()) {
      passNames.push_back(node->fileName);
      const bool loaded = node->fileName != std::string("GONE.BMP");
      EXPECT_EQ(node->glTexture != 0, loaded) << node->fileName;
      if (loaded) {
        EXPECT_TRUE(glIsTexture(node->glTexture)) << node->fileName;
      }
    }
    names.push_back(passNames);
    EXPECT_TRUE(LastWorldLoadSucceeded());
    EXPECT_EQ(g_triangleCount, 3);
    EXPECT_EQ(g_game->finishTexture, 3);
  }
  EXPECT_EQ(names[0], (std::vector<std::string>{"B.BMP", "GONE.BMP", "A.BMP"}));
  EXPECT_EQ(names[1], names[0]);
}

// Each reload forgets the previous registry and triangles; they must be
// released, or toggling full screen would grow the heap without end. The
// pictures are missing so that no GL object is made in the loop.
TEST_F(TextureRegistry, ReloadingDoesNotGrowTheHeap) {
  const char tri[] = "1 0 1 0 0\n2 0 2 1 0\n3 0 3 1 1\n";
  std::string world = "NUMPOLLIES 40\n";
  for (int i = 0; i < 40; ++i) world += std::string(tri) + "#T" + std::to_string(i % 8) + "\n";
  vt::WriteFile(dir_ + "/data/world.txt", world);

  auto reload = [] {
    g_game->ResetTextureList();
    g_game->LoadWorld();
    // The port's own records of boxes and calls grow by design.
    vl::ClearMessageBoxLog();
    vl::ClearCallLog();
  };
  for (int i = 0; i < 5; ++i) reload();
  ASSERT_EQ(Nodes().size(), 8u);
  const size_t before = mallinfo2().uordblks;
  for (int i = 0; i < 100; ++i) reload();
  const size_t after = mallinfo2().uordblks;
  // One leaked load is 8 nodes and 40 triangles; allow far less than that.
  EXPECT_LT(after > before ? after - before : 0, 1024u);
}

}  // namespace
