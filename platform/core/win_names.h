// Windows' rules for names, with no OS call: ASCII case folding, a path's
// last component losing its trailing dots and spaces, and choosing a folder
// entry for a name. The platform resolves files with them; the world
// author's tool (on Linux and on Windows) judges texture names with them.
#ifndef VELLAMOR_PLATFORM_WIN_NAMES_H
#define VELLAMOR_PLATFORM_WIN_NAMES_H

#include <functional>
#include <string>
#include <vector>

namespace vl {
namespace names {

// ASCII only: bytes of other encodings never fold, whatever the locale.
char AsciiLower(char c);
bool SameIgnoringCase(const std::string& a, const std::string& b);

// `path` as Windows reads it before looking anything up: the last component
// loses its trailing dots and spaces, so "WALL.BMP " names WALL.BMP ("." and
// ".." stay as they are).
std::string WithoutTrailingDotsAndSpaces(const std::string& path);

// The components of `path`, '/' and '\' both separating; empty ones dropped.
std::vector<std::string> PathComponents(const std::string& path);

struct NameMatch {
  std::string entry;         // as listed; empty when nothing matches
  bool caseDiffers = false;  // only an entry differing in ASCII case matched
};

// The entry of a folder listing that Windows takes for `name`: the exact
// name when listed and `fits` it, else the first entry in byte order that
// equals it ignoring ASCII case and fits. "." and ".." match only themselves.
NameMatch MatchInListing(const std::vector<std::string>& listing, const std::string& name,
                         const std::function<bool(const std::string&)>& fits);

}  // namespace names
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_WIN_NAMES_H
