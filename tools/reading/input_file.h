// Files the tool is handed to read (pictures, key scripts): opened by the
// game's own rule (OpenGameFile: regular files only, never waiting) and read
// whole into one buffer no larger than the caller's bound.
#ifndef VELLAMOR_TOOLS_INPUT_FILE_H
#define VELLAMOR_TOOLS_INPUT_FILE_H

#include <cstddef>
#include <string>

// Reads the file at `path` into *bytes. False with *error set, naming the
// file and the reason ("cannot read PATH: it is a folder, not a file",
// "cannot read PATH: it is larger than N bytes", ...), when it is not a
// regular file, cannot be opened or read, or holds more than `maxBytes`
// bytes; nothing past the bound is ever read.
bool ReadInputFile(const std::string& path, size_t maxBytes, std::string* bytes,
                   std::string* error);

#endif  // VELLAMOR_TOOLS_INPUT_FILE_H
