// Case-insensitive lookup of file paths, one component at a time: the
// folders are listed here, the choice among their entries is Windows' rule
// (core/win_names.cpp).
#include "core/file_paths.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/win_names.h"

namespace fs = std::filesystem;

namespace vl {
namespace internal {
namespace {

bool Fits(const fs::path& candidate, bool mustBeFolder) {
  std::error_code error;
  fs::file_status status = fs::status(candidate, error);
  if (error || !fs::exists(status)) return false;
  return !mustBeFolder || fs::is_directory(status);
}

// The entry of `folder` that Windows would take for `name`; empty if none.
std::string MatchComponent(const fs::path& folder, const std::string& name, bool mustBeFolder) {
  // The exact name needs no listing (and is found in a folder that cannot be listed).
  if (Fits(folder / name, mustBeFolder)) return name;

  std::vector<std::string> listing;
  std::error_code error;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    listing.push_back(it->path().filename().string());
  }
  return names::MatchInListing(listing, name, [&](const std::string& entry) {
    return Fits(folder / entry, mustBeFolder);
  }).entry;
}

}  // namespace

std::string ResolvePath(const std::string& asked) {
  const std::string path = names::WithoutTrailingDotsAndSpaces(asked);
  if (path.empty()) return std::string();

  const std::vector<std::string> parts = names::PathComponents(path);

  bool absolute = path[0] == '/' || path[0] == '\\';
  fs::path folder = absolute ? fs::path("/") : fs::path();
  std::string resolved = absolute ? "/" : "";
  if (parts.empty()) return Fits(folder, false) ? resolved : std::string();

  for (size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    std::string found = MatchComponent(folder, parts[i], !last);
    if (found.empty()) return std::string();
    folder /= found;
    if (!resolved.empty() && resolved.back() != '/') resolved += '/';
    resolved += found;
  }
  return resolved;
}

}  // namespace internal
}  // namespace vl
