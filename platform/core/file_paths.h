// Finding the game's files the way Windows does on a case-sensitive disk.
#ifndef VELLAMOR_PLATFORM_FILE_PATHS_H
#define VELLAMOR_PLATFORM_FILE_PATHS_H

#include <cstdio>
#include <string>

namespace vl {
namespace internal {

// The path on disk that Windows would open for `path` (posix/file_paths.cpp):
// without its trailing dots and spaces (core/win_names.h),
// '/' and '\' both separating components, each component matching its exact
// name if present, else the first name in byte order that equals it ignoring
// ASCII case. Components before the last must be folders. Empty when nothing
// matches.
std::string ResolvePath(const std::string& path);

// _fsopen without its entry in the call log, for the platform's own reading.
FILE* OpenFile(const char* name, const char* mode);

}  // namespace internal
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_FILE_PATHS_H
