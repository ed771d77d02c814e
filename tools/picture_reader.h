// Reading a drawing for from-image: a PNG through stb, a BMP through the
// game's own decoder, either way as packed RGB, top row first.
#ifndef VELLAMOR_TOOLS_PICTURE_READER_H
#define VELLAMOR_TOOLS_PICTURE_READER_H

#include <string>
#include <vector>

struct Picture {
  int width = 0;   // pixels
  int height = 0;  // rows
  std::vector<unsigned char> rgb;  // height rows of width * 3 bytes, top row first
  const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

// False with *error set ("cannot open ...", "... is not a PNG or BMP the
// tool reads") when the file gives no picture.
bool ReadPicture(const std::string& path, Picture* picture, std::string* error);

#endif  // VELLAMOR_TOOLS_PICTURE_READER_H
