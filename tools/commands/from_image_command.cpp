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

const char kUsage[] =
    "usage: vellamor-tool from-image IMAGE DIR [--cell UNITS] [--wall-height UNITS]\n"
    "                                [--force]\n"
    "\n"
    "Turns a drawing into a world folder the game plays at once: DIR/data/world.txt,\n"
    "the shipped textures and sound under DIR/data/, and DIR/route.replay, the\n"
    "key script that walks from the start to the nearest finish.\n"
    "\n"
    "IMAGE is a PNG or BMP of at most 64x64 opaque pixels; each pixel is one\n"
    "cell, and takes the nearest of five colours within a distance of 100\n"
    "(straight-line in RGB, 0 to 255 a channel):\n"
    "  black    (0, 0, 0)        a solid block of wall\n"
    "  white    (255, 255, 255)  floor\n"
    "  green    (0, 255, 0)      the start, exactly one: the player stands on it\n"
    "                            facing up the picture\n"
    "  red      (255, 0, 0)      the finish (one or more)\n"
    "  blue     (0, 0, 255)      raised floor, one low step up from the floor\n"
    "A pixel farther from all five is refused; draw with smoothing\n"
    "(anti-aliasing) off. The picture's edge is a wall. The world must stay\n"
    "within 3,500 triangles, what a frame holds at 60 frames a second: the\n"
    "largest open room that fits is 43x43 pixels with its wall border (41x41\n"
    "of floor), so a 64x64 picture needs walls or long straight runs.\n"
    "\n"
    "  --cell UNITS          width of a cell, 0.5 to 100 (default 1)\n"
    "  --wall-height UNITS   height of the walls, 1 to 100 (default 1.5)\n"
    "  --force               replace the world DIR already holds; without it such\n"
    "                        a DIR is refused and left as it is\n"
    "\n"
    "Exit status: 0 written; 1 the picture breaks a rule (the message names the\n"
    "pixel, x and y counted from the top left); 2 the file cannot be read or the\n"
    "arguments are wrong.\n";

bool ParseUnits(const char* text, double least, double most, double* value) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  const double parsed = std::strtod(text, &end);
  if (*end != '\0' || !(parsed >= least && parsed <= most)) return false;
  *value = parsed;
  return true;
}

int UsageError(const std::string& why) {
  std::fprintf(stderr, "vellamor-tool from-image: %s\n\n%s", why.c_str(), kUsage);
  return 2;
}

}  // namespace

int RunFromImageCommand(int argc, char** argv) {
  if (argc >= 2 && IsHelpOption(argv[1])) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc < 3 || argv[1][0] == '-' || argv[2][0] == '-') return UsageError("IMAGE and DIR are needed");
  double cell = 1, wallHeight = 1.5;
  FolderWrite how;
  for (int i = 3; i < argc; i += 2) {
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (std::strcmp(argv[i], "--force") == 0) {
      how.replace = true;
      --i;  // a flag takes no value
    } else if (std::strcmp(argv[i], "--cell") == 0) {
      if (!ParseUnits(value, 0.5, 100, &cell)) return UsageError("--cell takes a number from 0.5 to 100");
    } else if (std::strcmp(argv[i], "--wall-height") == 0) {
      if (!ParseUnits(value, 1, 100, &wallHeight))
        return UsageError("--wall-height takes a number from 1 to 100");
    } else {
      return UsageError(std::string("unknown option '") + argv[i] + "'");
    }
  }
  const std::string image = argv[1], dir = argv[2];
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
  const std::string route = maze::RouteScript(
      world.path, cell,
      "# From the start to the nearest finish of the world vellamor-tool from-image\n"
      "# made from " + name + ". Check: vellamor-tool replay DIR DIR/route.replay\n",
      world.stepsDown);
  if (!WriteWorldFolder("from-image", dir, maze::ImageWorldFile(world, name), route,
                        FindShippedData(), how))
    return 2;
  std::printf("%s: %dx%d pixels, %zu triangles in %s\n", name.c_str(), picture.width,
              picture.height, world.floors.size() + world.walls.size(), dir.c_str());
  return 0;
}
