// Opening the game's data files through the C runtime's shared open, which
// finds names as Windows does on every platform.
#include "world/game_file.h"

#include "win32_api.h"

FILE* OpenGameFile(const char* path, const char* mode) {
  if (path == nullptr) return nullptr;
  return _fsopen(path, mode, _SH_DENYNO);
}
