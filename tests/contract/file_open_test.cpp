// _fsopen by Windows' name rules, which a world written on Windows relies on
// for its texture names: any case, either slash, trailing dots and spaces
// dropped from the last name, and never a folder opened as a file.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "contract.h"
#include "win32_api.h"

namespace fs = std::filesystem;

namespace {

const char kRoot[] = "contract-files";

// A fresh folder holding contract-files/Data/Textures/Wall.BMP ("wall").
void MakeFiles() {
  fs::remove_all(kRoot);
  fs::create_directories(fs::path(kRoot) / "Data" / "Textures");
  std::ofstream(fs::path(kRoot) / "Data" / "Textures" / "Wall.BMP", std::ios::binary) << "wall";
}

// What the named file holds, or "(none)" when _fsopen refuses it.
std::string ReadThrough(const std::string& name) {
  FILE* file = _fsopen(name.c_str(), "rb", _SH_DENYNO);
  if (file == nullptr) return "(none)";
  std::string text;
  char buffer[64];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  std::fclose(file);
  return text;
}

struct NameCase {
  const char* name;
  const char* content;
};

void CheckNames(const NameCase* cases, size_t count) {
  MakeFiles();
  for (size_t i = 0; i < count; ++i) {
    contract::Row row(std::string("'") + cases[i].name + "'");
    EXPECT_EQ(ReadThrough(cases[i].name), std::string(cases[i].content));
  }
}

size_t EntriesIn(const fs::path& folder) {
  size_t n = 0;
  for (auto it = fs::directory_iterator(folder); it != fs::directory_iterator(); ++it) ++n;
  return n;
}

}  // namespace

CONTRACT_CASE(FilesAreFoundWhateverTheCase) {
  const NameCase cases[] = {
      {"contract-files/Data/Textures/Wall.BMP", "wall"},
      {"contract-files/data/textures/WALL.bmp", "wall"},
      {"CONTRACT-FILES\\DATA\\TEXTURES\\wall.bmp", "wall"},
      {"contract-files\\data/Textures\\wAlL.BmP", "wall"},
      {"contract-files/data/./TEXTURES/../textures/wall.bmp", "wall"},
      {"contract-files/Data/Textures/Wall", "(none)"},
      {"contract-files/Data/Textures/Wall.BMPX", "(none)"},
      {"contract-files/Data/Textures/Wall.BMP/x", "(none)"},
      {"contract-files/Data/Textures", "(none)"},
      {"contract-files/data/textures/", "(none)"},
  };
  CheckNames(cases, sizeof cases / sizeof cases[0]);
  errno = 0;
  EXPECT_TRUE(_fsopen("contract-files/Data/Textures/Missing.BMP", "rb", _SH_DENYNO) == nullptr);
  EXPECT_EQ(errno, ENOENT);
}

// Windows drops trailing dots and spaces from the last name of a path.
CONTRACT_CASE(TrailingDotsAndSpacesAreDropped) {
  const NameCase cases[] = {
      {"contract-files/Data/Textures/Wall.BMP ", "wall"},
      {"contract-files/Data/Textures/Wall.BMP.", "wall"},
      {"contract-files/data/textures/wall.bmp. . .", "wall"},
      {"contract-files/Data/Textures/Wall.BMP   ", "wall"},
      {"contract-files/Data/Textures/Wall. BMP", "(none)"},
  };
  CheckNames(cases, sizeof cases / sizeof cases[0]);
}

// Writing goes by the same rules: an existing file of another case is the
// one opened, not a second file beside it.
CONTRACT_CASE(WritingOpensTheFileOfAnyCase) {
  MakeFiles();
  FILE* file = _fsopen("contract-files/data/textures/WALL.BMP", "ab", _SH_DENYNO);
  EXPECT_TRUE(file != nullptr);
  if (file != nullptr) {
    std::fputs("s", file);
    std::fclose(file);
  }
  EXPECT_EQ(EntriesIn(fs::path(kRoot) / "Data" / "Textures"), size_t(1));
  EXPECT_EQ(ReadThrough("contract-files/Data/Textures/Wall.BMP"), std::string("walls"));
}

CONTRACT_CASE(NewFilesLoseTrailingDotsAndSpaces) {
  MakeFiles();
  FILE* file = _fsopen("contract-files/Data/New.txt. ", "wb", _SH_DENYNO);
  EXPECT_TRUE(file != nullptr);
  if (file != nullptr) std::fclose(file);
  EXPECT_TRUE(fs::exists(fs::path(kRoot) / "Data" / "New.txt"));
  EXPECT_EQ(EntriesIn(fs::path(kRoot) / "Data"), size_t(2));
  fs::remove_all(kRoot);
}
