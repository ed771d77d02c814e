// vellamor-tool decode: one texture file through the game's own decoders, in
// the game's order, written out as a PPM so an author sees what the game sees.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/host/tool_host.h"
#include "tools/commands/tool_args.h"
#include "tools/commands/tool_commands.h"
#include "world/bmp_decoder.h"
#include "world/game_file.h"
#include "world/jpeg_loader.h"

namespace {

// The decoders hand rows bottom first; PPM wants the top row first.
bool WritePpm(const char* path, int width, int height, const unsigned char* data, size_t rowBytes) {
  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  bool ok = std::fprintf(out, "P6\n%d %d\n255\n", width, height) > 0;
  const size_t pixelBytes = size_t(width) * 3;
  for (int row = height - 1; ok && row >= 0; --row) {
    ok = std::fwrite(data + size_t(row) * rowBytes, 1, pixelBytes, out) == pixelBytes;
  }
  return std::fclose(out) == 0 && ok;
}

}  // namespace

int RunDecodeCommand(int argc, char** argv) {
  std::vector<const char*> positional;
  const int parsed = ParseCommandWords(argc, argv, "decode", 2, &positional);
  if (parsed >= 0) return parsed;
  const char* path = positional[0];
  const char* outPath = positional[1];

  toolhost::Start();

  // The registry's probe: a file that cannot be opened skips the BMP decoder
  // without a message.
  RgbImage* bmp = nullptr;
  if (FILE* probe = OpenGameFile(path, "r")) {
    std::fclose(probe);
    bmp = LoadDibImage(path);
  }
  const char* kind = "bmp";
  int width = 0;
  int height = 0;
  bool written = false;
  if (bmp != nullptr) {
    width = bmp->width;
    height = bmp->height;
    written = WritePpm(outPath, width, height, bmp->data, size_t(width) * 3);
    std::free(bmp->data);
    std::free(bmp);
  } else {
    JpegImage* jpeg = LoadJpegImage(path);
    if (jpeg == nullptr) return 1;
    kind = "jpeg";
    width = jpeg->width;
    height = jpeg->height;
    written = WritePpm(outPath, width, height, jpeg->data, size_t(jpeg->rowBytes));
    std::free(jpeg->data);
    std::free(jpeg);
  }
  if (!written) {
    // A failure to write, as for every other command.
    std::fprintf(stderr, "vellamor-tool decode: cannot write %s\n", outPath);
    return 2;
  }
  std::printf("%s %dx%d\n", kind, width, height);
  return FinishStandardOutput("decode");
}
