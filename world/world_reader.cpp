// The world file's reading rules, applied to bytes taken from the file in
// large blocks, or from memory whole: the file is opened in binary mode, so
// this is the only translation of line ends on every platform (Windows' text
// mode would also end the file at a Ctrl-Z).
#include "world/world_reader.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "world/vertex_numbers.h"

WorldHeader ParseWorldHeader(const char* line, int32_t* count) {
  static const char kWord[] = "NUMPOLLIES";
  const size_t wordLength = sizeof(kWord) - 1;
  if (std::strncmp(line, kWord, wordLength) != 0) return WorldHeader::Missing;
  const char* number = line + wordLength;
  char* end = nullptr;
  long long value = std::strtoll(number, &end, 10);
  if (end == number) return WorldHeader::NoNumber;
  // Clamped rather than wrapped, so a huge count stays huge and a negative
  // one negative.
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  *count = static_cast<int32_t>(value);
  return WorldHeader::Ok;
}

WorldReader::WorldReader(FILE* file, size_t bufferBytes)
    : file_(file),
      capacity_(bufferBytes < 512 ? 512 : bufferBytes),
      buffer_(capacity_ + 1) {}

WorldReader::WorldReader(const char* bytes, size_t size)
    : file_(nullptr), capacity_(size < 512 ? 512 : size), buffer_(capacity_ + 1) {
  if (size > 0) std::memcpy(buffer_.data(), bytes, size);
  end_ = size;
  atEnd_ = true;
}

bool WorldReader::SkipByteOrderMark() {
  if (end_ - pos_ < 3 && !atEnd_) Refill();
  const unsigned char* at = reinterpret_cast<const unsigned char*>(buffer_.data() + pos_);
  if (end_ - pos_ < 3 || at[0] != 0xEF || at[1] != 0xBB || at[2] != 0xBF) return false;
  pos_ += 3;
  consumed_ += 3;
  return true;
}

bool WorldReader::ReadPiece(size_t chars, WorldPiece* piece) {
  // A read never looks further than its characters plus the LF of a CR LF.
  const size_t window = chars + 1;
  if (end_ - pos_ < window && !atEnd_) Refill();
  const size_t available = end_ - pos_;
  if (available == 0) {
    if (pending_ && pendingIsLong_) longLines_.push_back(open_);
    pending_ = false;
    *piece = WorldPiece();
    return false;
  }
  char* start = buffer_.data() + pos_;
  const size_t reach = available < window ? available : window;
  const char* lf = static_cast<const char*>(std::memchr(start, '\n', reach));
  if (lf != nullptr) {
    const size_t before = static_cast<size_t>(lf - start);
    if (before >= 1 && start[before - 1] == '\r') {
      // CR LF counts as one character, the LF.
      if (before <= chars) {
        start[before - 1] = '\n';
        return Take(start, before, before + 1, chars, piece);
      }
    } else if (before + 1 <= chars) {
      return Take(start, before + 1, before + 1, chars, piece);
    }
  }
  // No line end within reach: a piece of plain characters; a CR at its end
  // that no LF follows stays, as does one that ends the file.
  const size_t count = available < chars ? available : chars;
  return Take(start, count, count, chars, piece);
}

bool WorldReader::Take(char* start, size_t length, size_t used, size_t chars, WorldPiece* piece) {
  pos_ += used;
  consumed_ += static_cast<long>(used);
  piece->text = start;
  piece->length = length;
  piece->line = line_;
  piece->endsLine = start[length - 1] == '\n';
  if (pending_) {
    // The rest of a line whose first read stopped short: it is long unless
    // all that is left is its line end.
    if (!(piece->endsLine && length == 1)) {
      pendingIsLong_ = true;
      open_.length += piece->endsLine ? length - 1 : length;
    }
    if (piece->endsLine) {
      if (pendingIsLong_) longLines_.push_back(open_);
      pending_ = false;
    }
  } else if (atLineStart_ && !piece->endsLine) {
    // A read that stops short of its line's end: long if more than the line
    // end follows, which the next read tells.
    pending_ = true;
    pendingIsLong_ = false;
    open_ = LongLine{line_, length, chars};
  }
  atLineStart_ = piece->endsLine;
  if (piece->endsLine) ++line_;
  return true;
}

void WorldReader::Refill() {
  const size_t left = end_ - pos_;
  std::memmove(buffer_.data(), buffer_.data() + pos_, left);
  pos_ = 0;
  end_ = left;
  while (end_ < capacity_ && !atEnd_) {
    const size_t got = std::fread(buffer_.data() + end_, 1, capacity_ - end_, file_);
    if (got == 0) atEnd_ = true;
    end_ += got;
  }
}

WorldPiece WorldReader::ReadDataLine() {
  WorldPiece piece;
  while (ReadPiece(kDataReadChars, &piece)) {
    if (piece.text[0] != '/' && piece.text[0] != '\n') return piece;
  }
  return WorldPiece();
}

HeaderLine WorldReader::ReadHeader() {
  HeaderLine header;
  header.piece = ReadDataLine();
  char line[kDataReadChars + 1];
  std::memcpy(line, header.piece.text, header.piece.length);
  line[header.piece.length] = '\0';
  header.state = ParseWorldHeader(line, &header.declared);
  return header;
}

CornerLine WorldReader::ReadCorner(float numbers[5]) {
  CornerLine corner;
  corner.piece = ReadDataLine();
  const size_t length = corner.piece.length;
  if (length == 0) {
    corner.converted = ScanVertexNumbers(corner.piece.text, length, numbers);
    return corner;
  }
  // The piece lies in the buffer, which has room for a NUL after any piece:
  // a line that ends in one is read faster. The byte goes back at once.
  char* text = buffer_.data() + (corner.piece.text - buffer_.data());
  const char kept = text[length];
  text[length] = '\0';
  corner.converted = ScanTerminatedVertexNumbers(text, length, numbers);
  text[length] = kept;
  return corner;
}

bool WorldReader::ReadTextureLine(TextureLine* texture) {
  // Field by field: a whole-struct reset goes through a temporary, a
  // measurable share of a large load.
  texture->kind = TextureLineKind::Other;
  texture->writtenLength = 0;
  std::memset(texture->name, 0, sizeof(texture->name));
  if (!ReadPiece(kTextureReadChars, &texture->piece)) return false;
  const char* text = texture->piece.text;
  const size_t length = texture->piece.length;
  if (text[0] == '#') {
    texture->kind = TextureLineKind::Name;
    // The line's last character goes when it is the line end: the LF, or a
    // CR that ends the file. A last line without either keeps its last
    // character. As a C string the line ends at a NUL, if it holds one.
    size_t written = length;
    if (text[written - 1] == '\n' || (!texture->piece.endsLine && text[written - 1] == '\r')) --written;
    texture->writtenLength = written - 1;
    // Names are short: a plain loop beats a library call here.
    size_t lineEnd = 1;
    while (lineEnd < length && text[lineEnd] != '\0') ++lineEnd;
    if (text[lineEnd - 1] == '\n' || text[lineEnd - 1] == '\r') --lineEnd;
    const size_t nameLength = lineEnd - 1 < kTextureNameChars ? lineEnd - 1 : kTextureNameChars;
    for (size_t i = 0; i < nameLength; ++i) texture->name[i] = text[1 + i];
    texture->name[nameLength] = '\0';
    return true;
  }
  const size_t visible = texture->piece.endsLine ? length - 1 : length;
  bool blank = true;
  for (size_t i = 0; i < visible && blank; ++i) {
    blank = text[i] == ' ' || text[i] == '\t' || text[i] == '\r';
  }
  if (blank) {
    texture->kind = TextureLineKind::Blank;
  } else if (text[0] == '/') {
    texture->kind = TextureLineKind::Comment;
  } else {
    float probe[5] = {0, 0, 0, 0, 0};
    texture->kind = ScanVertexNumbers(text, length, probe) >= 1 ? TextureLineKind::Corner
                                                                : TextureLineKind::Other;
  }
  return true;
}

bool WorldReader::GiveBack() {
  if (file_ == nullptr) return false;
  const long ahead = static_cast<long>(end_ - pos_);
  if (ahead > 0 && std::fseek(file_, -ahead, SEEK_CUR) != 0) return false;
  end_ = pos_;
  atEnd_ = false;
  return true;
}
