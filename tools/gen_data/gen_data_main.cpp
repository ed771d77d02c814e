// vellamor-gen-data [ROOT]: writes the shipped maze, textures, background
// loop and finish route under ROOT (default: the current directory).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/gen_data/gen_data.h"

namespace {

// Makes all the outputs in memory first, then writes them in list order and stops at the first
// failure with exit status 1, leaving the files already written in place. WriteOutput joins a
// file's path to the root, creates missing parent folders and prints the path and size once the
// file is closed.
bool WriteOutput(const std::filesystem::path& root, const gen::OutputFile& file) {
  const std::filesystem::path path = root / file.path;
  std::error_code error;
  // This overload reports through the error code instead of throwing; if the folder is missing
  // afterwards, the fopen below fails and prints the message.
  std::filesystem::create_directories(path.parent_path(), error);
  FILE* out = std::fopen(path.string().c_str(), "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "vellamor-gen-data: cannot write %s\n", path.string().c_str());
    return false;
  }
  const bool written = std::fwrite(file.bytes.data(), 1, file.bytes.size(), out) == file.bytes.size();
  // Closing flushes buffered bytes, so a full disk may show up only here; it also runs after a
  // short write, to release the handle.
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    std::fprintf(stderr, "vellamor-gen-data: cannot write %s\n", path.string().c_str());
    return false;
  }
  std::printf("%s (%zu bytes)\n", file.path.c_str(), file.bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))) {
    std::fprintf(argc > 2 ? stderr : stdout,
                 "usage: vellamor-gen-data [ROOT]\n"
                 "Writes data/world.txt, data/textures/, data/sounds/Sottofondo.wav,\n"
                 "tools/routes/finish.replay and packaging/linux/vellamor.png under ROOT\n"
                 "(default: the current directory).\n");
    return argc > 2 ? 2 : 0;
  }
  const std::filesystem::path root = argc == 2 ? argv[1] : ".";
  std::vector<gen::OutputFile> files = gen::MakeTextures();
  files.push_back(gen::MakeAmbientLoop());
  for (gen::OutputFile& f : gen::MakeMazeAndRoute()) files.push_back(std::move(f));
  files.push_back(gen::MakeIcon());
  for (const gen::OutputFile& f : files) {
    if (!WriteOutput(root, f)) return 1;
  }
  return 0;
}
