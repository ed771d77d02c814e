// Made worlds play at once: they wear the shipped textures and sound.
#include "tools/world_folder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/host/tool_host.h"
#include "tools/maze_world.h"

namespace {

namespace fs = std::filesystem;

// Paths under data/ that a made world uses.
std::vector<std::string> CopiedFiles() {
  // The search and the copying both use this list, so a folder accepted by FindShippedData had
  // every file that WriteWorldFolder will ask for.
  std::vector<std::string> files;
  for (const char* texture : {maze::kWallXTexture, maze::kWallZTexture, maze::kFloorTexture,
                              maze::kStepTexture, maze::kFinishTexture}) {
    files.push_back(std::string("textures/") + texture);
  }
  files.push_back(maze::kSoundFile);
  return files;
}

// Binary mode keeps the copy byte for byte on Windows too. An empty file is a success with empty
// `bytes`.
bool ReadBytes(const fs::path& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

std::string FindShippedData() {
  const std::string here = toolhost::ProgramFolder();
  if (here.empty()) return "";
  // Tried in this order from the program's folder, not the working directory; a folder lacking
  // even one listed file is passed over.
  for (const char* relative : {"data", "../share/vellamor/data", "../data"}) {
    const fs::path candidate = fs::path(here) / relative;
    bool complete = true;
    for (const std::string& file : CopiedFiles()) {
      // With an error code, a missing or unreadable path counts as false instead of throwing.
      std::error_code error;
      complete = complete && fs::is_regular_file(candidate / file, error);
    }
    // Folds the ".." by text alone: /opt/bin/../share/vellamor/data becomes
    // /opt/share/vellamor/data.
    if (complete) return candidate.lexically_normal().string();
  }
  return "";
}

bool WriteWorldFolder(const char* command, const std::string& dir, const std::string& world,
                      const std::string& route, const std::string& shipped) {
  const std::string program = std::string("vellamor-tool ") + command;
  // Checked before the first write, so this failure leaves DIR untouched. Later failures stop at
  // once and leave the files already written in place.
  if (shipped.empty()) {
    std::fprintf(stderr, "%s: cannot find the shipped data folder (textures and sound) beside "
                 "the program\n", program.c_str());
    return false;
  }
  const fs::path out(dir);
  for (const std::string& file : CopiedFiles()) {
    std::string bytes;
    if (!ReadBytes(fs::path(shipped) / file, &bytes)) {
      std::fprintf(stderr, "%s: cannot read %s\n", program.c_str(),
                   (fs::path(shipped) / file).string().c_str());
      return false;
    }
    // WriteOutputFile creates data/ and textures/ as needed and prints its own message, so nothing
    // is added here.
    if (!maze::WriteOutputFile(program.c_str(), (out / "data" / file).string(), bytes)) return false;
  }
  if (!maze::WriteOutputFile(program.c_str(), (out / "data" / "world.txt").string(), world))
    return false;
  if (route.empty()) {
    // A route left from an earlier world would lead nowhere.
    std::error_code error;
    // Having no old route is the usual case, and the outcome of the removal does not affect the
    // result.
    fs::remove(out / "route.replay", error);
    return true;
  }
  return maze::WriteOutputFile(program.c_str(), (out / "route.replay").string(), route);
}
