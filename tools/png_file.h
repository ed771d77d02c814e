// Writing pictures as PNG files through stb's image writer, the same code on
// every system the tool builds for.
#ifndef VELLAMOR_TOOLS_PNG_FILE_H
#define VELLAMOR_TOOLS_PNG_FILE_H

#include <string>

// `rgb` holds height rows of width * 3 bytes, top row first. False when the
// file could not be written.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgb);

#endif  // VELLAMOR_TOOLS_PNG_FILE_H
