// PNG files through stb's image reader and writer, the same code on every
// system the tool builds for.
#ifndef VELLAMOR_TOOLS_PNG_FILE_H
#define VELLAMOR_TOOLS_PNG_FILE_H

#include <string>
#include <vector>

// `rgb` holds height rows of width * 3 bytes, top row first. False when the
// file could not be written.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgb);

// True when `bytes` start with the PNG signature.
bool LooksLikePng(const std::string& bytes);

// Decodes PNG bytes into `rgb`: height rows of width * 3 bytes, top row
// first, whatever the file's colour type. False when they are not a PNG
// stb can read.
bool ReadPng(const std::string& bytes, int* width, int* height, std::vector<unsigned char>* rgb);

#endif  // VELLAMOR_TOOLS_PNG_FILE_H
