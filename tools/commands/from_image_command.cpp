// vellamor-tool from-image: a drawing, one pixel a cell, written as a world
// folder the game plays at once, with a route to the finish.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/maze/image_world.h"
#include "tools/maze/maze_route.h"
#include "tools/reading/picture_reader.h"
#include "tools/commands/tool_args.h"
#include "tools/commands/tool_commands.h"
#include "tools/maze/world_folder.h"
#include "tools/maze/world_writer.h"

namespace {

// Takes a picture to a world folder in a fixed chain: option callbacks store the arguments in
// locals, the picture is read, a world is built from it, and the world file and route script are
// made as strings before the folder is written. Each step runs only if the one before succeeded.
// Status 2 means the picture could not be read or the folder not written; status 1 means the
// picture was refused or no world could be built from it.
bool ParseUnits(const char* text, double least, double most, double* value) {
  // Null comes from take(nullptr) below, when an option stands last with no value. An empty string
  // would pass the end check, since strtod leaves end at its terminator.
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  const double parsed = std::strtod(text, &end);
  // The whole word must be a number, so "2x" fails at the x. The negated range test also refuses
  // NaN, for which both comparisons are false.
  if (*end != '\0' || !(parsed >= least && parsed <= most)) return false;
  *value = parsed;
  return true;
}

}  // namespace

int RunFromImageCommand(int argc, char** argv) {
  // IMAGE and DIR come first, before any option.
  if (argc < 2 || (!IsHelpOption(argv[1]) && (argc < 3 || argv[1][0] == '-' || argv[2][0] == '-')))
    return UsageError("from-image", "IMAGE and DIR are needed");
  std::string image, dir;
  // These defaults stand unless an option replaces them, as ParseUnits stores only a value that
  // passed.
  double cell = 1, wallHeight = 1.5;
  FolderWrite how;
  const std::vector<ToolOption> options = {
      {"--force", false, [&](const char*) { return how.replace = true; }, true},
      {"--cell", false,
       [&](const char* value) {
         return ParseUnits(value, 0.5, 100, &cell) ||
                RefuseArgument("from-image", "--cell takes a number from 0.5 to 100");
       }},
      {"--wall-height", false,
       [&](const char* value) {
         return ParseUnits(value, 1, 100, &wallHeight) ||
                RefuseArgument("from-image", "--wall-height takes a number from 1 to 100");
       }},
  };
  const int parsed =
      ParseToolArgs(argc, argv, ToolUsage("from-image"), options, [&](int index, const char* word) {
        // Unless help was asked for, the check at the top has made sure that words 1 and 2 are no
        // options, so the index alone tells IMAGE from DIR.
        if (index <= 2) {
          (index == 1 ? image : dir) = word;
          return true;
        }
        // An option last of all, with no value after it, is refused as its value would be.
        if (const ToolOption* option = FindToolOption(options, word)) return option->take(nullptr);
        return RefuseArgument("from-image", std::string("unknown option '") + word + "'");
      });
  if (parsed >= 0) return parsed;
  Picture picture;
  std::string error;
  const PictureRead read = ReadPicture(image, maze::kPictureLimits, &picture, &error);
  if (read == PictureRead::Unreadable) {
    std::fprintf(stderr, "vellamor-tool from-image: %s\n", error.c_str());
    return 2;
  }
  if (read == PictureRead::Refused) {
    std::fprintf(stderr, "vellamor-tool from-image: %s: %s\n", image.c_str(), error.c_str());
    return 1;
  }
  maze::ImageWorld world;
  if (!maze::BuildImageWorld(picture, cell, wallHeight, &world, &error)) {
    std::fprintf(stderr, "vellamor-tool from-image: %s: %s\n", image.c_str(), error.c_str());
    return 1;
  }
  // The name goes into comments: a newline in it must not add a line.
  const std::string name = maze::CommentText(image.substr(image.find_last_of("/\\") + 1));
  const std::string worldFile = maze::ImageWorldFile(world, name);
  const std::string route = maze::RouteScript(
      world.path, cell,
      "# From the start to the nearest finish of the world vellamor-tool from-image\n"
      "# made from " + name + ". Check: vellamor-tool replay DIR DIR/route.replay\n",
      worldFile);
  if (!WriteWorldFolder("from-image", dir, worldFile, route, FindShippedData(), how))
    return 2;
  std::printf("%s: %dx%d pixels, %zu triangles in %s\n", name.c_str(), picture.width,
              picture.height, world.floors.size() + world.walls.size(), dir.c_str());
  return 0;
}
