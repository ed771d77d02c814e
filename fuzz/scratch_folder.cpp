// Scratch folders of the fuzz targets.
#include "scratch_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace vf {
namespace {

// Creates uniquely named folders and records them in a list that is never freed, so the exit
// handler can still walk it to delete them.
std::vector<std::string>& Folders() {
  static std::vector<std::string>* folders = new std::vector<std::string>();
  return *folders;
}

void RemoveFolders() {
  std::error_code ignored;
  for (const std::string& folder : Folders()) std::filesystem::remove_all(folder, ignored);
}

}  // namespace

std::string MakeScratchFolder(const char* name) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + name + "-XXXXXX";
  // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  // Tested before the push, so the handler is registered once, with the first folder.
  if (Folders().empty()) std::atexit(RemoveFolders);
  Folders().push_back(buffer.data());
  return buffer.data();
}

void WriteWholeFile(const std::string& path, const unsigned char* bytes, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  // fclose is checked too, since buffered bytes may fail to be written only there.
  if (file == nullptr || (size > 0 && std::fwrite(bytes, 1, size, file) != size) ||
      std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
}

}  // namespace vf
