// Reading a drawing for from-image: a PNG through libpng, a BMP through the
// game's own decoder, either way as packed RGB, top row first. The file is
// read by the tool's bounded rule and its size judged from its header before
// a pixel is decoded.
#ifndef VELLAMOR_TOOLS_PICTURE_READER_H
#define VELLAMOR_TOOLS_PICTURE_READER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Picture {
  int width = 0;   // pixels
  int height = 0;  // rows
  std::vector<unsigned char> rgb;  // height rows of width * 3 bytes, top row first
  const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

struct PictureLimits {
  int maxSide;               // pixels, for each side
  uint64_t maxDecodedBytes;  // what decoding may produce: a PNG's rows as stored, a BMP's RGB
  size_t maxFileBytes;       // the file's size
};

enum class PictureRead {
  Ok,
  Unreadable,  // no file, not a regular file, too long, not a picture, damaged
  Refused,     // a picture, but one the limits or the opacity rule refuse
};

// Ok with *picture filled; otherwise *error says why. An Unreadable file's
// message names the file ("cannot open PATH: ...", "PATH is not a PNG or BMP
// picture the tool reads"); a Refused picture's names what is wrong with it
// ("the picture is 26000x26000 pixels ...", "pixel (3, 4) is not opaque").
PictureRead ReadPicture(const std::string& path, const PictureLimits& limits, Picture* picture,
                        std::string* error);

// The same on the file's bytes; `path` is only for the messages.
PictureRead DecodePicture(const std::string& bytes, const std::string& path,
                          const PictureLimits& limits, Picture* picture, std::string* error);

// Empty when a picture of this size is within the limits, else the refusal.
std::string PictureSizeRefusal(uint64_t width, uint64_t height, const PictureLimits& limits);

#endif  // VELLAMOR_TOOLS_PICTURE_READER_H
