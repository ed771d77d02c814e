// Fuzz target: any bytes as a JPEG texture file, through the game's loader
// and its error manager. libjpeg is not built with the sanitizers, so its
// writes into our rows are checked by guard bytes after every block: the
// scanlines fill the picture from its last row backwards, so the first row
// written is the one against the guard, and every row has the same length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_fault.h"
#include "guarded_image_memory.h"
#include "scratch_folder.h"
#include "core/test_controls.h"
#include "world/image_limits.h"
#include "world/jpeg_loader.h"

namespace {

std::string s_path;

[[noreturn]] void Fault(const char* what, const JpegImage* image) {
  vf::Fault("%s: picture %d x %d, %d bytes a row", what, image->width, image->height,
            image->rowBytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vl::SetHeadless(true);
  s_path = vf::MakeScratchFolder("vellamor-jpeg-fuzz") + "/texture.jpg";
  vf::InstallGuardedImageMemory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vf::WriteWholeFile(s_path, data, size);
  JpegImage* image = LoadJpegImage(s_path.c_str());
  // Message boxes are recorded in no-display mode; keep the record short.
  vl::ClearMessageBoxLog();
  if (image == nullptr) return 0;

  if (image->data == nullptr || image->width <= 0 || image->height <= 0 ||
      !PictureSizeAllowed(uint64_t(image->width), uint64_t(image->height))) {
    Fault("impossible picture", image);
  }
  if (int64_t(image->rowBytes) != int64_t(image->width) * 3) Fault("rows are not RGB", image);
  if (vf::GuardedBlockSize(image->data) < size_t(image->rowBytes) * size_t(image->height)) {
    Fault("picture larger than its block", image);
  }
  vf::CheckGuard(image->data);
  std::free(image->data);
  std::free(image);
  return 0;
}
