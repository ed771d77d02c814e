// The C runtime's _fsopen with Windows' file-name rules, so a world written on
// Windows finds its files here whatever the case of their names.
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "file_paths.h"
#include "layer_internal.h"
#include "win32_api.h"

FILE* _fsopen(const char* name, const char* mode, int) {
  vl::internal::LogCall("_fsopen");
  if (name == nullptr || mode == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  std::string path = name;
  struct stat info;
  if (stat(name, &info) != 0) {
    std::string resolved = vl::internal::ResolvePath(path);
    if (!resolved.empty()) path = resolved;
  }
  // fopen on Linux opens folders for reading; Windows refuses them.
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    errno = EACCES;
    return nullptr;
  }
  return std::fopen(path.c_str(), mode);
}
