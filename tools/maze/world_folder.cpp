// Made worlds play at once: they wear the shipped textures and sound. A world
// folder is an author's work, so it is replaced whole or not at all.
#include "tools/maze/world_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "tools/host/tool_host.h"
#include "tools/maze/maze_world.h"

namespace {

namespace fs = std::filesystem;

// Names are UTF-8 on every system (on Windows through the tool's manifest);
// paths are made with u8path and printed with u8string, which the C
// runtime's narrow conversions would garble there.

// Paths under data/ that a made world takes from the shipped data.
std::vector<std::string> CopiedFiles() {
  std::vector<std::string> files;
  for (const char* texture : {maze::kWallXTexture, maze::kWallZTexture, maze::kFloorTexture,
                              maze::kStepTexture, maze::kFinishTexture}) {
    files.push_back(std::string("textures/") + texture);
  }
  files.push_back(maze::kSoundFile);
  return files;
}

bool ReadBytes(const fs::path& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int ProcessId() {
#ifdef _WIN32
  return _getpid();
#else
  return int(getpid());
#endif
}

// One file of the world on its way: written under a name of its own beside
// its place, then renamed over it.
struct Staged {
  fs::path place;
  fs::path temporary;
};

// A new file that no one else made: an exclusive create neither follows a
// link nor reuses anything already there. Synced, so a full disk shows here
// and not after the rename.
bool WriteNewFile(const fs::path& path, const std::string& bytes) {
#ifdef _WIN32
  const int fd =
      _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
  if (fd < 0) return false;
  bool written = true;
  for (size_t done = 0; written && done < bytes.size();) {
    const size_t chunk = bytes.size() - done < (1u << 20) ? bytes.size() - done : (1u << 20);
    const auto n = write(fd, bytes.data() + done, static_cast<unsigned>(chunk));
    if (n <= 0) written = false;
    else done += size_t(n);
  }
#ifdef _WIN32
  if (written && _commit(fd) != 0) written = false;
#else
  if (written && fsync(fd) != 0) written = false;
#endif
  if (close(fd) != 0) written = false;
  return written;
}

class FolderWriter {
 public:
  explicit FolderWriter(std::string program) : program_(std::move(program)) {}
  ~FolderWriter() {
    // Whatever was not renamed into place goes: nothing half-made stays.
    std::error_code error;
    for (const Staged& file : staged_) fs::remove(file.temporary, error);
  }

  bool Fail(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), why.c_str());
    return false;
  }

  // Refuses a link at `path`, and anything but a folder (when `folder`) or a
  // file where one is to go.
  bool CheckPlace(const fs::path& path, bool folder, bool linkAllowed = false) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status)) return true;
    if (fs::is_symlink(status)) {
      if (linkAllowed) return true;
      return Fail(path.u8string() + " is a symbolic link: a world is written only into its own "
                  "folders and files, never through a link");
    }
    if (folder && !fs::is_directory(status))
      return Fail(path.u8string() + " is not a folder");
    if (!folder && !fs::is_regular_file(status))
      return Fail(path.u8string() + " is not a plain file");
    return true;
  }

  bool MakeFolder(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) return Fail("cannot make the folder " + path.u8string() + ": " + error.message());
    return true;
  }

  fs::path TemporaryFor(const fs::path& place) {
    const std::string name = place.filename().u8string();
    const std::string temporary = "." + name + "." + std::to_string(ProcessId()) + ".new";
    return place.parent_path() / fs::u8path(temporary);
  }

  bool Stage(const fs::path& place, const std::string& bytes) {
    const fs::path temporary = TemporaryFor(place);
    std::error_code error;
    fs::remove(temporary, error);  // one left by an earlier run that was killed
    staged_.push_back({place, temporary});
    if (!WriteNewFile(temporary, bytes)) return Fail("cannot write " + place.u8string());
    return true;
  }

  bool StageLink(const fs::path& place, const fs::path& target) {
    const fs::path temporary = TemporaryFor(place);
    std::error_code error;
    fs::remove(temporary, error);
    staged_.push_back({place, temporary});
    fs::create_symlink(target, temporary, error);
    if (error) return Fail("cannot link " + place.u8string() + " to " + target.u8string() + ": " +
                           error.message());
    return true;
  }

  // Renames in the order staged; the world file goes last, so a folder only
  // holds the new world once everything it wears is in place.
  bool Commit() {
    for (size_t i = 0; i < staged_.size(); ++i) {
      std::error_code error;
      fs::rename(staged_[i].temporary, staged_[i].place, error);
      if (error)
        return Fail("cannot put " + staged_[i].place.u8string() + " in place: " + error.message());
    }
    staged_.clear();
    return true;
  }

 private:
  std::string program_;
  std::vector<Staged> staged_;
};

}  // namespace

std::string FindShippedData() {
  const std::string here = toolhost::ProgramFolder();
  if (here.empty()) return "";
  for (const char* place : kShippedWorldPlaces) {
    const fs::path candidate = fs::u8path(here) / place / "data";
    bool complete = true;
    for (const std::string& file : CopiedFiles()) {
      std::error_code error;
      complete = complete && fs::is_regular_file(candidate / file, error);
    }
    if (complete) return candidate.lexically_normal().u8string();
  }
  return "";
}

bool WriteWorldFolder(const char* command, const std::string& dir, const std::string& world,
                      const std::string& route, const std::string& shipped,
                      const FolderWrite& how) {
  FolderWriter writer(std::string("vellamor-tool ") + command);
  if (dir.empty()) return writer.Fail("DIR is empty: name the world's folder (. for this one)");
  if (shipped.empty())
    return writer.Fail("cannot find the shipped data folder (textures and sound) beside the "
                       "program");
  // "mine/" names the folder mine, whose own status counts, not its target's.
  fs::path out = fs::u8path(dir).lexically_normal();
  if (out.filename().empty() && out.has_relative_path()) out = out.parent_path();
  const fs::path data = out / "data", worldFile = data / "world.txt";
  const fs::path routeFile = out / "route.replay";

  for (const fs::path& folder : {out, data, data / "textures", data / "sounds"}) {
    if (!writer.CheckPlace(folder, true)) return false;
  }
  for (const std::string& file : CopiedFiles()) {
    const bool sound = file == maze::kSoundFile;
    if (!writer.CheckPlace(data / file, false, sound && how.linkSound)) return false;
  }
  if (!writer.CheckPlace(worldFile, false) || !writer.CheckPlace(routeFile, false)) return false;
  std::error_code error;
  if (!how.replace && fs::exists(fs::symlink_status(worldFile, error)))
    return writer.Fail(worldFile.u8string() + " already holds a world; --force replaces it");

  if (!writer.MakeFolder(data / "textures") || !writer.MakeFolder(data / "sounds")) return false;
  for (const std::string& file : CopiedFiles()) {
    const fs::path from = fs::u8path(shipped) / file;
    if (file == maze::kSoundFile && how.linkSound) {
      // Absolute, so the link holds wherever the folder is.
      const fs::path target = fs::canonical(from, error);
      if (error) return writer.Fail("cannot find " + from.u8string() + ": " + error.message());
      if (!writer.StageLink(data / file, target)) return false;
      continue;
    }
    std::string bytes;
    if (!ReadBytes(from, &bytes)) return writer.Fail("cannot read " + from.u8string());
    if (!writer.Stage(data / file, bytes)) return false;
  }
  if (!route.empty() && !writer.Stage(routeFile, route)) return false;
  if (!writer.Stage(worldFile, world) || !writer.Commit()) return false;
  // A route left from an earlier world would lead nowhere.
  if (route.empty()) fs::remove(routeFile, error);
  return true;
}
