// The C runtime's _fsopen with Windows' file-name rules, so a world written on
// Windows finds its files here whatever the case of their names, and the file
// queries the game makes of an open file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/file_paths.h"
#include "core/platform_internal.h"
#include "core/win_names.h"
#include "core/platform_calls.h"

namespace vl {
namespace internal {

FILE* OpenFile(const char* name, const char* mode) {
  if (name == nullptr || mode == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  int flags = 0;
  switch (mode[0]) {
    case 'r': flags = O_RDONLY; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
  }
  if (std::strchr(mode, '+') != nullptr) flags = (flags & ~O_ACCMODE) | O_RDWR;

  std::string path = names::WithoutTrailingDotsAndSpaces(name);
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    std::string resolved = ResolvePath(path);
    if (!resolved.empty()) path = resolved;
  }
  // Windows' open never waits; here a FIFO would wait for a writer and a
  // terminal could become the process's own, so neither may.
  const int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  // Linux opens folders for reading; Windows refuses them.
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    errno = EACCES;
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* file = fdopen(fd, mode);
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    errno = error;
  }
  return file;
}

}  // namespace internal
}  // namespace vl

namespace vl {
namespace platform {

FILE* _fsopen(const char* name, const char* mode, int) { return vl::internal::OpenFile(name, mode); }

int _fileno(FILE* file) { return file != nullptr ? fileno(file) : -1; }

// The descriptor stands in for the handle; -1 is Windows' invalid handle too.
intptr_t _get_osfhandle(int fd) { return fd; }

DWORD GetFileType(HANDLE file) {
  struct stat info;
  const intptr_t fd = reinterpret_cast<intptr_t>(file);
  if (fd < 0 || fstat(static_cast<int>(fd), &info) != 0) return FILE_TYPE_UNKNOWN;
  if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) return FILE_TYPE_DISK;
  if (S_ISCHR(info.st_mode)) return FILE_TYPE_CHAR;
  if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) return FILE_TYPE_PIPE;
  return FILE_TYPE_UNKNOWN;  // block devices, which Windows does not hand out
}

}  // namespace platform
}  // namespace vl
