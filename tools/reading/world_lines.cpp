// Records of the loader's reads, kept as long as a finding may need them:
// one triangle at a time, and a summary.
#include "tools/reading/world_lines.h"

#include <cmath>
#include <utility>

namespace {

// The text of a piece without its line end.
std::string Visible(const WorldPiece& piece) {
  return std::string(piece.text, piece.endsLine ? piece.length - 1 : piece.length);
}

bool StartsTexture(const std::string& text) { return !text.empty() && text[0] == '#'; }

}  // namespace

void WorldLines::Header(const HeaderLine& read) {
  headerLine = read.piece.line;
  declared = read.declared;
  switch (read.state) {
    case WorldHeader::Missing: header = HeaderState::Missing; break;
    case WorldHeader::NoNumber: header = HeaderState::NoNumber; break;
    case WorldHeader::Ok: header = read.declared < 0 ? HeaderState::Negative : HeaderState::Ok; break;
  }
}

void WorldLines::Corner(int32_t, int corner, const CornerLine& line, const Vertex& stored) {
  CornerRead& read = current_.corner[corner];
  read.line = line.piece.line;
  read.text.assign(line.piece.text, line.piece.endsLine ? line.piece.length - 1 : line.piece.length);
  read.converted = line.converted;
  read.finite = true;
  for (float v : {stored.x, stored.y, stored.z, stored.u, stored.v}) read.finite = read.finite && std::isfinite(v);
}

void WorldLines::Texture(int32_t, const TextureLine& line, int32_t position) {
  TextureRead& read = current_.texture;
  read.line = line.piece.line;
  read.text = Visible(line.piece);
  read.kind = line.kind;
  read.position = position;
  read.written.clear();
  read.name.clear();
  if (line.kind == TextureLineKind::Name) {
    read.written.assign(line.piece.text + 1, line.writtenLength);
    read.name = line.name;
    if (position == static_cast<int32_t>(registryLine.size())) registryLine.push_back(read.line);
  }
  if (waiting_) Hand(StartsTexture(current_.corner[0].text));
  std::swap(current_, whole_);
  waiting_ = true;
  ++kept;
}

void WorldLines::Hand(bool nextIsTexture) {
  waiting_ = false;
  if (onTriangle) onTriangle(kept - 1, whole_, nextIsTexture);
}

void WorldLines::Ended(bool complete, WorldReader* reader) {
  if (!complete) {
    endedEarly = true;
    for (const CornerRead& corner : current_.corner) {
      if (corner.line != 0) {
        partialLine = corner.line;
        break;
      }
    }
    // The last triangle kept is taken as followed by nothing: the lines
    // after it belong to a block the game drops.
    if (waiting_) Hand(false);
    longLines = reader->LongLines();
    return;
  }
  // What follows is ignored by the game; count the whole blocks in it.
  float numbers[5] = {0, 0, 0, 0, 0};
  bool first = true;
  for (;;) {
    bool whole = true;
    for (int c = 0; c < 3; ++c) {
      const CornerLine corner = reader->ReadCorner(numbers);
      if (first) {
        trailingLine = corner.piece.line;
        if (waiting_) Hand(corner.piece.length > 0 && corner.piece.text[0] == '#');
        first = false;
      }
      whole = whole && corner.converted == 5;
    }
    TextureLine texture;
    if (!reader->ReadTextureLine(&texture)) break;
    if (whole) ++trailingBlocks;
  }
  longLines = reader->LongLines();
}
