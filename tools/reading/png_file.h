// PNG files: read through libpng with every check it has turned on, written
// through stb's one-header writer, the same code on every system the tool
// builds for.
#ifndef VELLAMOR_TOOLS_PNG_FILE_H
#define VELLAMOR_TOOLS_PNG_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// `rgb` holds height rows of width * 3 bytes, top row first. False when the
// file could not be written.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgb);

// True when `bytes` start with the PNG signature.
bool LooksLikePng(const std::string& bytes);

// What a PNG's first chunk, IHDR, declares; read before anything is decoded.
struct PngHeader {
  uint32_t width = 0;   // pixels
  uint32_t height = 0;  // rows
  int bitDepth = 0;     // bits a sample: 1, 2, 4, 8 or 16
  int colourType = 0;   // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  bool interlaced = false;
};

// False when `bytes` hold no PNG signature followed by a whole IHDR chunk.
bool ReadPngHeader(const std::string& bytes, PngHeader* header);

// Bytes the decompressed rows take as stored (a filter byte and the packed
// samples of each row; an interlaced file's seven passes take a little more),
// which is what decoding costs before any conversion. Zero for a header that
// names no valid colour type and depth.
uint64_t PngStoredBytes(const PngHeader& header);

// Decodes a PNG already judged by its header into `rgba`: height rows of
// width * 4 bytes, top row first, 8 bits a sample whatever the file holds.
// Sides above `maxSide` are refused by libpng itself too. False with *error
// set to libpng's reason on any damage: a wrong CRC in any chunk, a wrong
// Adler-32, short or surplus data.
bool DecodePng(const std::string& bytes, uint32_t maxSide, uint32_t* width, uint32_t* height,
               std::vector<unsigned char>* rgba, std::string* error);

#endif  // VELLAMOR_TOOLS_PNG_FILE_H
