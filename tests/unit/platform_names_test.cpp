// Windows' name rules as the platform and the tool share them: folding only
// ASCII letters whatever the locale, trailing dots and spaces, and which
// folder entry a name takes.
#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <string>
#include <vector>

#include "core/win_names.h"

namespace {

using vl::names::MatchInListing;
using vl::names::NameMatch;

TEST(WinNames, OnlyAsciiLettersFoldWhateverTheLocale) {
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {"WALL.BMP", "wall.bmp", true},
      {"Wall[1]@.bmp", "wALL[1]@.BMP", true},
      {"\xC9T\xC9.bmp", "\xE9t\xE9.bmp", false},  // Latin-1 E acute in both cases
      {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", false},  // the same in UTF-8
      {"[", "{", false},                                // neighbours of the letters
      {"@", "`", false},
      {"wall", "walls", false},
  };
  // A Latin-1 locale folds 0xC9 with 0xE9; the rule must not.
  const char* locales[] = {"C", "C.UTF-8", "en_US.ISO-8859-1", "de_DE.ISO-8859-1"};
  for (const char* locale : locales) {
    if (std::setlocale(LC_ALL, locale) == nullptr) continue;
    for (const Case& c : cases) {
      EXPECT_EQ(vl::names::SameIgnoringCase(c.a, c.b), c.same) << locale << ": " << c.a << " " << c.b;
    }
  }
  std::setlocale(LC_ALL, "C");
}

TEST(WinNames, TheLastComponentLosesTrailingDotsAndSpaces) {
  const std::pair<std::string, std::string> cases[] = {
      {"WALL.BMP ", "WALL.BMP"},         {"WALL.BMP. . ", "WALL.BMP"},
      {"data/x.../", "data/x.../"},      {"a. b/wall. ", "a. b/wall"},
      {"a\\b\\wall..", "a\\b\\wall"},    {".", "."},
      {"..", ".."},                      {"data/..", "data/.."},
      {"data/...", "data/"},             {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(vl::names::WithoutTrailingDotsAndSpaces(c.first), c.second) << c.first;
}

TEST(WinNames, BothSlashesSeparateAndEmptyComponentsGo) {
  EXPECT_EQ(vl::names::PathComponents("data\\textures//Wall.bmp"),
            (std::vector<std::string>{"data", "textures", "Wall.bmp"}));
  EXPECT_EQ(vl::names::PathComponents("/abs\\"), (std::vector<std::string>{"abs"}));
  EXPECT_TRUE(vl::names::PathComponents("//\\").empty());
}

TEST(WinNames, TheExactNameWinsElseTheFirstFoldedOneInByteOrderThatFits) {
  struct Case {
    const char* what;
    std::vector<std::string> listing;
    std::string name;
    std::set<std::string> unfit;  // entries that are, say, files where a folder is needed
    std::string entry;
    bool caseDiffers;
  };
  const Case cases[] = {
      {"exact", {"wall.bmp", "Wall.bmp"}, "Wall.bmp", {}, "Wall.bmp", false},
      {"folded, listed in any order", {"wALL.bmp", "WALL.BMP", "Wall.bmp"}, "wall.bmp", {}, "WALL.BMP", true},
      {"an exact entry that does not fit", {"data", "DATA"}, "data", {"data"}, "DATA", true},
      {"nothing fits", {"data", "Data"}, "data", {"data", "Data"}, "", false},
      {"nothing matches", {"walls.bmp"}, "wall.bmp", {}, "", false},
      {"dot names match only themselves", {"."}, ".", {}, ".", false},
      {"a dot name that does not fit", {".."}, "..", {".."}, "", false},
  };
  for (const Case& c : cases) {
    const NameMatch match = MatchInListing(c.listing, c.name, [&](const std::string& entry) {
      return c.unfit.count(entry) == 0;
    });
    EXPECT_EQ(match.entry, c.entry) << c.what;
    EXPECT_EQ(match.caseDiffers, c.caseDiffers) << c.what;
  }
}

}  // namespace
