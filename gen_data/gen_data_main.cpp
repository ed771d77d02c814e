// vellamor-gen-data [ROOT]: writes the shipped maze, textures, background
// loop and finish route under ROOT (default: the current directory).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "gen_data/gen_data.h"
#include "tools/maze/world_writer.h"

namespace {

bool WriteOutput(const std::filesystem::path& root, const gen::OutputFile& file) {
  // The iterator pair keeps zero bytes, which the pictures and the sound contain.
  const std::string bytes(file.bytes.begin(), file.bytes.end());
  if (!maze::WriteOutputFile("vellamor-gen-data", (root / file.path).string(), bytes)) return false;
  std::printf("%s (%zu bytes)\n", file.path.c_str(), file.bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Too many arguments is an error, so usage goes to stderr with status 2, even for "--help x";
  // help asked for alone goes to stdout with status 0.
  if (argc > 2 || (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))) {
    std::fprintf(argc > 2 ? stderr : stdout,
                 "usage: vellamor-gen-data [ROOT]\n"
                 "Writes data/world.txt, data/textures/, data/sounds/Sottofondo.wav,\n"
                 "tools/routes/finish.replay and packaging/linux/vellamor.png under ROOT\n"
                 "(default: the current directory).\n");
    return argc > 2 ? 2 : 0;
  }
  const std::filesystem::path root = argc == 2 ? argv[1] : ".";
  // Everything is built in memory before the first write: a bad maze map exits inside
  // MakeMazeAndRoute, and then no output has been touched.
  std::vector<gen::OutputFile> files = gen::MakeTextures();
  files.push_back(gen::MakeAmbientLoop());
  for (gen::OutputFile& f : gen::MakeMazeAndRoute()) files.push_back(std::move(f));
  files.push_back(gen::MakeIcon());
  for (const gen::OutputFile& f : files) {
    // The first failure ends the run with status 1; files written before it stay.
    if (!WriteOutput(root, f)) return 1;
  }
  return 0;
}
