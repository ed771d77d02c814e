// What check says a texture file is, and which file a texture name finds on
// disk by the game's rules for names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/image_fixtures.h"
#include "support/test_support.h"
#include "tools/reading/texture_probe.h"

namespace {

// Rows are padded to a multiple of four bytes, as BMP stores them: a width of 4 gives 12 bytes
// with no padding, a width of 1 gives 3 rounded up to 4. The cast comes before the multiplication,
// so a negative size would wrap to a huge one; callers must pass positive sizes.
vt::Bytes Pixels24(int width, int height) {
  const size_t stride = (size_t(width) * 3 + 3) / 4 * 4;
  return vt::Bytes(stride * height, 0x40);
}

// The pixels are laid out for 24 bits whatever `bits` says, so the 16-bit and 2-bit cases carry
// more data than they need and are refused for their headers, not for missing pixels. Sizes of
// zero or less still get one pixel's worth of data, which keeps Pixels24 within its range.
vt::Bytes Bmp(uint32_t headerSize, int width, int height, uint32_t bits, uint32_t compression) {
  vt::BmpLayout spec;
  spec.headerSize = headerSize;
  spec.width = width;
  spec.height = height;
  spec.bitCount = bits;
  spec.compression = compression;
  spec.pixels = Pixels24(width > 0 ? width : 1, height > 0 ? height : 1);
  return vt::MakeBmp(spec);
}

TEST(TextureProbe, NamesWhatTheGameCannotUse) {
  vt::Bytes cut = Bmp(40, 4, 4, 24, 0);
  // Four rows of 12 bytes make 48 bytes of pixels; dropping the last 20 leaves the headers whole
  // and 28 bytes, two full rows and part of a third.
  cut.resize(cut.size() - 20);
  // Only the opening bytes of a PNG and a JPEG are given, so both must be told by how they start,
  // without decoding a picture.
  const vt::Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
  const vt::Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'};
  const vt::Bytes text = {'h', 'e', 'l', 'l', 'o', '\n'};
  const struct {
    const char* label;
    // Empty for a BMP the game can use. The 20000x1 case breaks only the limit on a side: its
    // 20000 pixels are far below the limit on the total.
    vt::Bytes bytes;
    TextureKind kind;
    const char* what;
  } cases[] = {
      {"a 24-bit BMP", Bmp(40, 4, 4, 24, 0), TextureKind::Bmp, ""},
      {"an OS/2 BMP", Bmp(12, 4, 4, 24, 0), TextureKind::Bmp, ""},
      {"a version 5 BMP", Bmp(124, 4, 4, 24, 0), TextureKind::Unreadable, "a BMP with a 124-byte header"},
      {"a version 4 BMP", Bmp(108, 4, 4, 24, 0), TextureKind::Unreadable, "a BMP with a 108-byte header"},
      {"bit fields", Bmp(40, 4, 4, 16, 3), TextureKind::Unreadable, "a BMP whose pixels are stored as bit fields"},
      {"2 bits a pixel", Bmp(40, 4, 4, 2, 0), TextureKind::Unreadable, "a BMP with 2 bits per pixel"},
      {"too wide", Bmp(40, 20000, 1, 24, 0), TextureKind::Unreadable,
       "a 20000x1 BMP, larger than the game takes (16384 a side, 67108864 pixels in all)"},
      {"run-length on 24 bits", Bmp(40, 4, 4, 24, 1), TextureKind::Unreadable,
       "a BMP whose run-length compression does not fit its 24 bits per pixel"},
      {"pixels cut short", cut, TextureKind::Unreadable, "a BMP whose colour table or pixels are cut short or damaged"},
      {"a PNG", png, TextureKind::Unreadable, "a PNG image"},
      {"a JPEG", jpeg, TextureKind::Jpeg, "a JPEG"},
      {"text", text, TextureKind::Unreadable, "a text file"},
      {"other bytes", vt::Bytes{1, 2, 3, 4, 5}, TextureKind::Unreadable,
       "a file of unknown format (it starts 01 02 03 04)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const TextureJudgement judgement = JudgeTextureBytes(c.bytes.data(), c.bytes.size(), c.bytes.size());
    EXPECT_EQ(judgement.kind, c.kind);
    EXPECT_EQ(judgement.what, c.what);
  }
  // With no bytes there is no pointer to read from, so the size has to be looked at first.
  EXPECT_EQ(JudgeTextureBytes(nullptr, 0, 0).what, "an empty file");
}

TEST(TextureProbe, FindsFilesAsTheGameDoesAndSeesCaseDifferences) {
  const std::string dir = vt::MakeScratchDir("tool_texture_probe_find");
  std::filesystem::create_directories(dir + "/Data/Textures/walls");
  std::filesystem::create_directories(dir + "/Data/Textures/FOLDER.BMP");
  // These two names, like b.BMP and B.bmp below, differ only in case, so the test needs a file
  // system that keeps them apart; elsewhere the second write would replace the first.
  vt::WriteFile(dir + "/Data/Textures/WALL.BMP", "x");
  vt::WriteFile(dir + "/Data/Textures/wall.bmp", "x");
  vt::WriteFile(dir + "/Data/Textures/Brick.bmp", "x");
  vt::WriteFile(dir + "/Data/Textures/b.BMP", "x");
  vt::WriteFile(dir + "/Data/Textures/B.bmp", "x");
  vt::WriteFile(dir + "/Data/Textures/walls/STONE.BMP", "x");
  // Names are looked up from the working directory, which is why the expected paths are relative
  // and start at Data.
  vt::ScopedChdir here(dir);
  // An exact spelling wins over one that differs in case: WALL.BMP and wall.bmp each find their
  // own file. Folders in a name are matched without regard to case too, so WALLS/stone.bmp reaches
  // walls/STONE.BMP.
  const struct {
    const char* name;
    TextureFileState state;
    const char* path;
  } cases[] = {
      {"WALL.BMP", TextureFileState::Found, "Data/Textures/WALL.BMP"},
      {"wall.bmp", TextureFileState::Found, "Data/Textures/wall.bmp"},
      {"BRICK.BMP", TextureFileState::CaseDiffers, "Data/Textures/Brick.bmp"},
      // Of two names that match, the first in byte order, as the game takes.
      {"b.bmp", TextureFileState::CaseDiffers, "Data/Textures/B.bmp"},
      {"walls\\STONE.BMP", TextureFileState::Found, "Data/Textures/walls/STONE.BMP"},
      {"WALLS/stone.bmp", TextureFileState::CaseDiffers, "Data/Textures/walls/STONE.BMP"},
      {"GRASS.BMP", TextureFileState::Missing, ""},
      {"FOLDER.BMP", TextureFileState::Folder, "Data/Textures/FOLDER.BMP"},
      {"", TextureFileState::Folder, "Data/Textures"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TextureFile file = FindTextureFile(c.name);
    EXPECT_EQ(file.state, c.state);
    // For a missing file only the state is held; the path it comes with is left open.
    if (c.state != TextureFileState::Missing) {
      EXPECT_EQ(file.path, c.path);
    }
  }
}

}  // namespace
