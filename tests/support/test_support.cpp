// Shared helpers of the test suites.
#include "support/test_support.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vt {

void ResetGameState() {
  delete g_game;
  g_game = nullptr;  // the port's reset may still reach the window procedure
  vl::ResetPlatform();
  vl::SetHeadless(true);
  vl::SetMessageBoxesToStderr(false);
  SetGlobalsToStartValues();
}

std::string MakeScratchDir(const std::string& name) {
  namespace fs = std::filesystem;
  // ctest runs each test case as its own process, several at once: a folder
  // per process keeps them from emptying each other's folders.
  fs::path dir = fs::path(VELLAMOR_BINARY_DIR) / "scratch" / (name + "." + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

ScopedChdir::ScopedChdir(const std::string& dir) {
  char buffer[4096];
  if (getcwd(buffer, sizeof(buffer)) != nullptr) previous_ = buffer;
  if (chdir(dir.c_str()) != 0) previous_.clear();
}

ScopedChdir::~ScopedChdir() {
  if (!previous_.empty() && chdir(previous_.c_str()) != 0) {
  }
}

}  // namespace vt
