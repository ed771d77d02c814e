// Case-insensitive lookup of file paths, one component at a time.
#include "file_paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace vl {
namespace internal {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    // ASCII only: bytes of other encodings must match exactly.
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Follows symbolic links, so a dangling link counts as absent, as does a path whose status cannot
// be read.
bool Fits(const fs::path& candidate, bool mustBeFolder) {
  std::error_code error;
  fs::file_status status = fs::status(candidate, error);
  if (error || !fs::exists(status)) return false;
  return !mustBeFolder || fs::is_directory(status);
}

// The entry of `folder` that Windows would take for `name`; empty if none.
std::string MatchComponent(const fs::path& folder, const std::string& name, bool mustBeFolder) {
  // A directory listing leaves these two out, so the search below could never find them.
  if (name == "." || name == "..") return Fits(folder / name, mustBeFolder) ? name : std::string();
  // An exact spelling wins over other casings and saves listing the folder.
  if (Fits(folder / name, mustBeFolder)) return name;

  std::vector<std::string> matches;
  std::error_code error;
  // An empty `folder` is the start of a relative path. If the folder cannot be opened, `error`
  // skips the loop and nothing matches.
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (SameIgnoringCase(entry, name)) matches.push_back(entry);
  }
  // Sorted, so the choice does not depend on the order the disk lists them.
  std::sort(matches.begin(), matches.end());
  // With a file "Data" beside a folder "data", asking for the folder "DATA" passes over the file
  // and returns "data".
  for (const std::string& entry : matches) {
    if (Fits(folder / entry, mustBeFolder)) return entry;
  }
  return std::string();
}

}  // namespace

// Drops dots and spaces from the end of the last component only: "maps/one. " becomes "maps/one",
// while "maps./one" is unchanged.
std::string WindowsPathName(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  const size_t first = separator == std::string::npos ? 0 : separator + 1;
  const std::string last = path.substr(first);
  // Trimming would leave nothing of these names.
  if (last == "." || last == "..") return path;
  size_t end = path.size();
  while (end > first && (path[end - 1] == '.' || path[end - 1] == ' ')) --end;
  return path.substr(0, end);
}

std::string ResolvePath(const std::string& asked) {
  const std::string path = WindowsPathName(asked);
  // A name of only dots and spaces, such as "...", is empty by now; `path[0]` below needs a
  // character.
  if (path.empty()) return std::string();

  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    // Empty parts are dropped, so "maps//a\b/" gives "maps", "a", "b".
    if (c == '/' || c == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);

  bool absolute = path[0] == '/' || path[0] == '\\';
  fs::path folder = absolute ? fs::path("/") : fs::path();
  std::string resolved = absolute ? "/" : "";
  // Only separators were given, which means the root itself.
  if (parts.empty()) return Fits(folder, false) ? resolved : std::string();

  for (size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    // Every part but the last must be a folder. Each match is final: a later failure does not go
    // back to try another casing.
    std::string found = MatchComponent(folder, parts[i], !last);
    if (found.empty()) return std::string();
    folder /= found;
    // The root already ends in a slash, so "\Data" becomes "/data" and not "//data".
    if (!resolved.empty() && resolved.back() != '/') resolved += '/';
    resolved += found;
  }
  return resolved;
}

}  // namespace internal
}  // namespace vl
