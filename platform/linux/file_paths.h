// Finding the game's files the way Windows does on a case-sensitive disk.
#ifndef VELLAMOR_PLATFORM_LINUX_FILE_PATHS_H
#define VELLAMOR_PLATFORM_LINUX_FILE_PATHS_H

#include <string>

namespace vl {
namespace internal {

// The path on disk that Windows would open for `path`: '/' and '\' both
// separate components, and each component matches its exact name if present,
// else the first name in byte order that equals it ignoring ASCII case.
// Components before the last must be folders. Empty when nothing matches.
std::string ResolvePath(const std::string& path);

}  // namespace internal
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_LINUX_FILE_PATHS_H
