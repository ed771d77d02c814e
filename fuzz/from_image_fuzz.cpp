// Fuzz target: any bytes as the picture from-image is given, through the
// whole command's reading: the header judgement, libpng or the BMP decoder,
// the opacity rule and the world the pixels make. Every refusal must say
// why; every picture taken must be within the limits and make a world within
// the frame budget or say why not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_fault.h"
#include "tools/maze/image_world.h"
#include "tools/maze/maze_generate.h"
#include "tools/reading/picture_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Picture picture;
  std::string error;
  const PictureRead read = DecodePicture(bytes, "fuzz.png", maze::kPictureLimits, &picture, &error);
  if (read != PictureRead::Ok) {
    if (error.empty()) vf::Fault("refused (%d) without a reason", static_cast<int>(read));
    return 0;
  }
  if (picture.width < 1 || picture.height < 1 || picture.width > maze::kMaxPictureSide ||
      picture.height > maze::kMaxPictureSide ||
      picture.rgb.size() != size_t(picture.width) * size_t(picture.height) * 3) {
    vf::Fault("picture %d x %d with %zu bytes", picture.width, picture.height, picture.rgb.size());
  }
  maze::ImageWorld world;
  if (!maze::BuildImageWorld(picture, 1, 1.5, &world, &error)) {
    if (error.empty()) vf::Fault("no world and no reason");
    return 0;
  }
  if (world.path.empty() || world.floors.size() + world.walls.size() > size_t(maze::kTriangleBudget))
    vf::Fault("a world of %zu triangles with a route of %zu cells",
              world.floors.size() + world.walls.size(), world.path.size());
  return 0;
}
