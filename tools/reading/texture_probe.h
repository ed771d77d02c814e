// What a texture name finds on disk and what kind of file it is, judged by
// the game's own BMP decoder and the first bytes of the file, for `check`.
#ifndef VELLAMOR_TOOLS_TEXTURE_PROBE_H
#define VELLAMOR_TOOLS_TEXTURE_PROBE_H

#include <cstddef>
#include <string>

#include "world/bmp_decoder.h"

enum class TextureFileState {
  Found,        // the name matches a file exactly
  CaseDiffers,  // only a name that differs in letter case matches (folders
                // data/textures of any case are taken as they are)
  Missing,      // nothing matches
  Folder,       // the name is a folder, which the game cannot open
};

struct TextureFile {
  TextureFileState state = TextureFileState::Missing;
  std::string path;  // as found on disk, from the current folder, '/' between parts
};

// Finds "data/textures/" + name with the game's rules for names: '/' and '\'
// separate folders, and each part matches its exact name when a folder
// entry has it, else the first entry in byte order that equals it ignoring
// ASCII case. Names on disk are compared as listed, so a case difference is
// seen on case-insensitive disks too.
TextureFile FindTextureFile(const std::string& name);

enum class TextureKind {
  Bmp,         // the game's BMP decoder reads it
  Jpeg,        // starts as a JPEG; the BMP decoder refuses it first
  Unreadable,  // neither: the game cannot use it
};

struct TextureJudgement {
  TextureKind kind = TextureKind::Unreadable;
  ImageReason reason = ImageReason::Ok;  // what the BMP decoder said
  BmpStatus bmpStatus = BmpStatus::Ok;   // and which of its boxes that shows
  std::string what;  // for Unreadable: the kind of file found, e.g. "a PNG image"
};

// `bytes` holds the whole file, or only its head when `fileSize` is larger
// than any picture the game takes.
TextureJudgement JudgeTextureBytes(const unsigned char* bytes, size_t size, unsigned long long fileSize);

// Reads and judges the file at `path`; false when it cannot be read.
bool JudgeTextureFile(const std::string& path, TextureJudgement* judgement);

#endif  // VELLAMOR_TOOLS_TEXTURE_PROBE_H
