// Opening the game's data files through the C runtime's shared open, which
// finds names as Windows does on every platform and never waits in the open.
#include "world/game_file.h"

#include <cerrno>

#include "win32_api.h"

FILE* OpenGameFile(const char* path, const char* mode) {
  if (path == nullptr) return nullptr;
  FILE* file = _fsopen(path, mode, _SH_DENYNO);
  if (file == nullptr) return nullptr;
  // Reading a FIFO or a device could wait for ever or never end; a world
  // folder that holds one is treated as if the file were not there.
  if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != FILE_TYPE_DISK) {
    std::fclose(file);
    errno = EACCES;
    return nullptr;
  }
  return file;
}
