// The bound is checked against the file's size before anything is allocated,
// and again by reading one byte past it, for a file that grows meanwhile.
#include "tools/reading/input_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "win32_api.h"
#include "world/game_file.h"

namespace {

// The size in bytes, or -1; 64-bit even where long is 32 (Windows), so a
// file of several GB is told as too large rather than of no size.
int64_t FileSize(FILE* file) {
#ifdef _WIN32
  if (_fseeki64(file, 0, SEEK_END) != 0) return -1;
  const int64_t size = _ftelli64(file);
  return _fseeki64(file, 0, SEEK_SET) == 0 ? size : -1;
#else
  if (fseeko(file, 0, SEEK_END) != 0) return -1;
  const int64_t size = ftello(file);
  return fseeko(file, 0, SEEK_SET) == 0 ? size : -1;
#endif
}

// Why a name the game's open refused is no file to read. The open says only
// EACCES for a folder or a device, so the kind is looked up again here, for
// the message alone: a folder by its status, anything else by the handle's
// type as the game's open judged it (Windows' stat calls a FIFO a file).
std::string WhyNotOpened(const std::string& path, int openError) {
  std::error_code failed;
  if (std::filesystem::is_directory(path, failed))
    return "cannot read " + path + ": it is a folder, not a file";
  if (FILE* probe = _fsopen(path.c_str(), "rb", _SH_DENYNO)) {
    const DWORD type = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(probe))));
    std::fclose(probe);
    if (type != FILE_TYPE_DISK)
      return "cannot read " + path + ": it is not a regular file (a FIFO or a device)";
  }
  return "cannot read " + path + ": " + std::strerror(openError);
}

}  // namespace

bool ReadInputFile(const std::string& path, size_t maxBytes, std::string* bytes,
                   std::string* error) {
  bytes->clear();
  FILE* file = OpenGameFile(path.c_str(), "rb");
  if (file == nullptr) {
    *error = WhyNotOpened(path, errno);
    return false;
  }
  const std::string tooLarge =
      "cannot read " + path + ": it is larger than " + std::to_string(maxBytes) + " bytes";
  const int64_t size = FileSize(file);
  if (size < 0) {
    std::fclose(file);
    *error = "cannot read " + path + ": its size cannot be told";
    return false;
  }
  if (uint64_t(size) > maxBytes) {
    std::fclose(file);
    *error = tooLarge;
    return false;
  }
  try {
    bytes->resize(size_t(size) + 1);
  } catch (const std::bad_alloc&) {
    std::fclose(file);
    *error = "cannot read " + path + ": out of memory";
    return false;
  }
  const size_t got = std::fread(&(*bytes)[0], 1, bytes->size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    bytes->clear();
    *error = "cannot read " + path;
    return false;
  }
  if (got > maxBytes) {
    bytes->clear();
    *error = tooLarge;
    return false;
  }
  bytes->resize(got);
  return true;
}
