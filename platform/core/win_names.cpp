// Windows' name rules on their own, so the platform and the tool share them.
#include "win_names.h"

#include <algorithm>

namespace vl {
namespace names {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// Only the last component is trimmed, and it can vanish whole: "maps/..." becomes "maps/", while
// "maps/.." comes back unchanged.
std::string WithoutTrailingDotsAndSpaces(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  const size_t first = separator == std::string::npos ? 0 : separator + 1;
  const std::string last = path.substr(first);
  if (last == "." || last == "..") return path;
  size_t end = path.size();
  while (end > first && (path[end - 1] == '.' || path[end - 1] == ' ')) --end;
  return path.substr(0, end);
}

// A leading separator leaves no trace, so "/a//b" and "a\b" both give a, b; a caller that cares
// about absolute paths must check for itself.
std::vector<std::string> PathComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // The last component has no separator after it to push it.
  if (!part.empty()) parts.push_back(part);
  return parts;
}

NameMatch MatchInListing(const std::vector<std::string>& listing, const std::string& name,
                         const std::function<bool(const std::string&)>& fits) {
  NameMatch match;
  // Answered without consulting the listing, so it need not contain these two.
  if (name == "." || name == "..") {
    if (fits(name)) match.entry = name;
    return match;
  }
  std::vector<std::string> folded;
  for (const std::string& entry : listing) {
    if (entry == name) {
      // An exact name that does not fit is passed over, and the search goes on to entries
      // differing in case.
      if (fits(entry)) {
        match.entry = entry;
        return match;
      }
    } else if (SameIgnoringCase(entry, name)) {
      folded.push_back(entry);
    }
  }
  // Sorted, so the choice does not depend on the order the disk lists them.
  std::sort(folded.begin(), folded.end());
  // Capitals sort before small letters, so WALL.BMP is tried before Wall.bmp, and that before
  // wall.bmp.
  for (const std::string& entry : folded) {
    if (fits(entry)) {
      match.entry = entry;
      match.caseDiffers = true;
      return match;
    }
  }
  return match;
}

}  // namespace names
}  // namespace vl
