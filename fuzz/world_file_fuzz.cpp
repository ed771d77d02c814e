// Fuzz target: any bytes as data/world.txt, loaded by the game's own loader
// in a scratch folder with a few textures beside it (good, broken and
// missing ones). GL is replaced by stand-ins (gl_stubs.cpp).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/maze_game.h"
#include "fuzz_fault.h"
#include "scratch_folder.h"
#include "core/test_controls.h"

namespace {

MazeGame* s_game = nullptr;

[[noreturn]] void Fault(const char* what, int value) { vf::Fault("%s (%d)", what, value); }

void CopyTexture(const std::string& from, const std::string& folder, const char* name) {
  std::filesystem::copy_file(from, folder + "/" + name,
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vl::SetHeadless(true);
  const std::string root = vf::MakeScratchFolder("vellamor-world-fuzz");
  const std::string textures = root + "/data/textures";
  std::filesystem::create_directories(textures);
  const std::string source = VELLAMOR_SOURCE_DIR;
  CopyTexture(source + "/tests/fixtures/replays/textures/FLOOR.BMP", textures, "FLOOR.BMP");
  CopyTexture(source + "/tests/fixtures/replays/textures/WALL.BMP", textures, "WALL.BMP");
  CopyTexture(source + "/tests/fixtures/replays/textures/FINISH.BMP", textures, "FINISH.BMP");
  CopyTexture(source + "/fuzz/seeds/jpeg/colour420.jpg", textures, "GRASS.JPG");
  // Neither a BMP nor a JPEG: the registry's failure path on every mention.
  CopyTexture(source + "/tests/fixtures/replays/worlds/room.txt", textures, "BROKEN.BMP");
  if (chdir(root.c_str()) != 0) Fault("cannot enter the scratch folder", 0);
  s_game = new MazeGame(25.0f, 1024, 768, 16);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vf::WriteWholeFile("data/world.txt", data, size);
  s_game->ResetTextureList();
  s_game->LoadWorld();
  vl::ClearMessageBoxLog();

  int textures = 0;
  for (TextureNode* node = g_textureHead; node != nullptr; node = node->next) ++textures;
  if (g_triangleCount < 0 || (g_triangleCount > 0) != (g_triangles != nullptr)) {
    Fault("triangle store inconsistent", g_triangleCount);
  }
  for (int32_t i = 0; i < g_triangleCount; ++i) {
    const int32_t texture = g_triangles[i].texture;
    if (texture < -1 || texture >= textures) Fault("texture position outside the registry", texture);
  }
  if (s_game->finishTexture < 0 || s_game->finishTexture > textures) {
    Fault("finish texture outside the registry", s_game->finishTexture);
  }
  return 0;
}
