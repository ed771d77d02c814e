// The loader's reading of the world file, replayed over bytes with line
// numbers. The header goes through the loader's own parser; every other rule
// here mirrors world/world_file.cpp, and the check command compares the
// result with what the game itself loaded.
#include "tools/world_lines.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "world/world_file.h"

namespace {

class LineReader {
 public:
  explicit LineReader(const std::string& bytes) : bytes_(bytes) {}

  void SkipByteOrderMark(bool* skipped) {
    *skipped = bytes_.size() >= 3 && bytes_.compare(0, 3, "\xEF\xBB\xBF") == 0;
    if (*skipped) pos_ = 3;
  }

  // The loader's fgets: at most `limit` characters, stopping after the LF; a
  // CR right before an LF is dropped. False at the end of the file.
  bool Read(size_t limit, LineRead* read, WorldRead* world) {
    read->text.clear();
    if (pos_ >= bytes_.size()) {
      read->line = 0;
      return false;
    }
    read->line = line_;
    const size_t start = pos_;
    const bool startsLine = atLineStart_;
    size_t count = 0;
    bool endedLine = false;
    while (count < limit && pos_ < bytes_.size()) {
      char c = bytes_[pos_++];
      if (c == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') {
        c = '\n';
        ++pos_;
      }
      ++count;
      if (c == '\n') {
        endedLine = true;
        break;
      }
      // A CR with no LF after it stays in the text, as in the loader.
      read->text += c;
    }
    atLineStart_ = endedLine;
    read->lineEnd = endedLine;
    if (endedLine) {
      ++line_;
    } else if (startsLine && !AtLineEnd()) {
      // The rest of the line comes back as the next read.
      world->longLines.push_back({read->line, LineLength(start), limit});
    }
    return true;
  }

 private:
  bool AtLineEnd() const {
    if (pos_ >= bytes_.size() || bytes_[pos_] == '\n') return true;
    return bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n';
  }

  size_t LineLength(size_t start) const {
    size_t end = start;
    while (end < bytes_.size() && bytes_[end] != '\n') ++end;
    if (end > start && end < bytes_.size() && bytes_[end - 1] == '\r') --end;
    return end - start;
  }

  const std::string& bytes_;
  size_t pos_ = 0;
  int line_ = 1;
  bool atLineStart_ = true;
};

// The loader's ReadDataLine: skips lines that start with '/' and empty ones.
// At the end of the file the read is empty and converts nothing.
void ReadDataLine(LineReader& reader, LineRead* read, WorldRead* world) {
  while (reader.Read(kDataLineChars, read, world)) {
    // An empty text here is an empty line (the LF alone), unless the read
    // stopped at the end of the file without one.
    if (read->text.empty() || read->text[0] == '/') continue;
    return;
  }
}

HeaderState ParseHeader(const std::string& line, int32_t* count) {
  switch (ParseWorldHeader(line.c_str(), count)) {
    case WorldHeader::Missing: return HeaderState::Missing;
    case WorldHeader::NoNumber: return HeaderState::NoNumber;
    case WorldHeader::Ok: break;
  }
  return *count < 0 ? HeaderState::Negative : HeaderState::Ok;
}

bool IsBlank(const std::string& text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r') return false;
  }
  return true;
}

// The scan variables live for the whole load: a number that fails to convert
// keeps the value of the previous corner line.
struct Scan {
  float values[5] = {0, 0, 0, 0, 0};

  void Corner(CornerRead* corner) {
    const int got = std::sscanf(corner->text.c_str(), "%f %f %f %f %f", &values[0], &values[1],
                                &values[2], &values[3], &values[4]);
    corner->converted = got < 0 ? 0 : got;
    corner->stored[0] = -values[0];
    for (int k = 1; k < 5; ++k) corner->stored[k] = values[k];
    corner->finite = true;
    for (float v : corner->stored) corner->finite = corner->finite && std::isfinite(v);
  }
};

void ClassifyTexture(TextureRead* texture) {
  std::string& text = texture->text;
  if (!text.empty() && text[0] == '#') {
    texture->kind = TextureLineKind::Name;
    // The loader removes the LF; a read without one loses its last character
    // only when that is a CR.
    std::string written = text.substr(1);
    if (!texture->lineEnd && !written.empty() && written.back() == '\r') written.pop_back();
    texture->written = written;
    texture->name = written.substr(0, kTextureNameChars);
    // A NUL ends the name as the loader copies it.
    const size_t nul = texture->name.find('\0');
    if (nul != std::string::npos) texture->name.erase(nul);
    return;
  }
  if (IsBlank(text)) {
    texture->kind = TextureLineKind::Blank;
  } else if (text[0] == '/') {
    texture->kind = TextureLineKind::Comment;
  } else {
    float probe = 0;
    texture->kind = std::sscanf(text.c_str(), "%f", &probe) == 1 ? TextureLineKind::Corner
                                                                 : TextureLineKind::Other;
  }
}

}  // namespace

WorldRead ReadWorldLines(const std::string& bytes) {
  WorldRead world;
  LineReader reader(bytes);
  reader.SkipByteOrderMark(&world.byteOrderMark);

  LineRead headerRead;
  ReadDataLine(reader, &headerRead, &world);
  world.headerLine = headerRead.line;
  world.header = ParseHeader(headerRead.text, &world.declared);
  if (world.header != HeaderState::Ok) return world;

  Scan scan;
  while (static_cast<int32_t>(world.triangles.size()) < world.declared) {
    TriangleRead triangle;
    for (CornerRead& corner : triangle.corner) {
      ReadDataLine(reader, &corner, &world);
      scan.Corner(&corner);
    }
    // The texture line is read plainly, never skipped.
    if (!reader.Read(kTextureLineChars, &triangle.texture, &world)) {
      world.endedEarly = true;
      for (const CornerRead& corner : triangle.corner) {
        if (corner.line != 0) {
          world.partialLine = corner.line;
          break;
        }
      }
      break;
    }
    TextureRead& texture = triangle.texture;
    ClassifyTexture(&texture);
    if (texture.kind == TextureLineKind::Name) {
      int position = 0;
      while (position < static_cast<int>(world.registry.size()) &&
             world.registry[position] != texture.name) {
        ++position;
      }
      if (position == static_cast<int>(world.registry.size())) {
        world.registry.push_back(texture.name);
        world.registryLine.push_back(texture.line);
      }
      texture.position = position;
    }
    world.triangles.push_back(triangle);
  }
  if (world.endedEarly) return world;

  // What follows is ignored by the game; count the whole blocks in it.
  Scan rest;
  bool first = true;
  for (;;) {
    TriangleRead block;
    bool numbers = true;
    for (CornerRead& corner : block.corner) {
      ReadDataLine(reader, &corner, &world);
      if (first) {
        world.trailingLine = corner.line;
        world.trailingText = corner.text;
        first = false;
      }
      rest.Corner(&corner);
      numbers = numbers && corner.converted == 5;
    }
    if (!reader.Read(kTextureLineChars, &block.texture, &world)) break;
    if (numbers) ++world.trailingBlocks;
  }
  return world;
}
