// PNG or BMP by the file's first bytes, not its name.
#include "tools/picture_reader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tools/png_file.h"
#include "world/bmp_decoder.h"

// Loads the whole file into memory, then lets its leading bytes pick the decoder; both branches
// leave packed RGB with the top row first.
bool ReadPicture(const std::string& path, Picture* picture, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    *error = "cannot read " + path;
    return false;
  }
  // A damaged PNG falls through to the BMP test, fails it on its first byte and ends at the shared
  // error below.
  if (ReadPng(bytes, &picture->width, &picture->height, &picture->rgb)) return true;
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
    BmpStatus status = BmpStatus::Ok;
    RgbImage* image = DecodeBmpFile(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    BmpBytesToRead(bytes.size()), bytes.size(), &status);
    if (image != nullptr) {
      picture->width = image->width;
      picture->height = image->height;
      // Widening the width first keeps the whole product in size_t rather than int.
      picture->rgb.resize(size_t(image->width) * image->height * 3);
      const size_t row = size_t(image->width) * 3;
      // The decoder gives the bottom row first.
      for (int y = 0; y < image->height; ++y) {
        // With height 3, row 0 is copied from decoded row 2, row 1 from row 1 and row 2 from row
        // 0.
        std::memcpy(&picture->rgb[size_t(y) * row], image->data + size_t(image->height - 1 - y) * row,
                    row);
      }
      // The pixels go first, since their pointer lives in the image struct.
      std::free(image->data);
      std::free(image);
      return true;
    }
  }
  *error = path + " is not a PNG or BMP picture the tool reads";
  return false;
}
