// Opening data files with Windows' rule that folders are not files.
#include "world/game_file.h"

#include <filesystem>
#include <system_error>

FILE* OpenGameFile(const char* path, const char* mode) {
  if (path == nullptr) return nullptr;
  // fopen on Linux opens folders for reading; an empty texture name, whose
  // path is the texture folder, must still count as a file that cannot be
  // opened.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return nullptr;
  return std::fopen(path, mode);
}
