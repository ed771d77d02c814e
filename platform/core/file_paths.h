// Finding the game's files the way Windows does on a case-sensitive disk.
#ifndef VELLAMOR_PLATFORM_LINUX_FILE_PATHS_H
#define VELLAMOR_PLATFORM_LINUX_FILE_PATHS_H

#include <cstdio>
#include <string>

namespace vl {
namespace internal {

// `path` as Windows reads it before looking anything up: the last component
// loses its trailing dots and spaces, so "WALL.BMP " names WALL.BMP.
std::string WindowsPathName(const std::string& path);

// The path on disk that Windows would open for `path`: its WindowsPathName,
// '/' and '\' both separating components, each component matching its exact
// name if present, else the first name in byte order that equals it ignoring
// ASCII case. Components before the last must be folders. Empty when nothing
// matches.
std::string ResolvePath(const std::string& path);

// _fsopen without its entry in the call log, for the port's own reading.
FILE* OpenFile(const char* name, const char* mode);

}  // namespace internal
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_LINUX_FILE_PATHS_H
