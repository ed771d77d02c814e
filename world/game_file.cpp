// Opening data files with Windows' rule that folders are not files.
#include "world/game_file.h"

#include <sys/stat.h>

FILE* OpenGameFile(const char* path, const char* mode) {
  if (path == nullptr) return nullptr;
  FILE* file = std::fopen(path, mode);
  if (file == nullptr) return nullptr;
  // On Linux fopen opens folders for reading; an empty texture name must
  // still count as a file that cannot be opened.
  struct stat info;
  if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}
