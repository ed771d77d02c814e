// The world file's reading rules, applied to bytes taken from the file in
// large blocks, or from memory whole: the file is opened in binary mode, so
// this is the only translation of line ends on every platform (Windows' text
// mode would also end the file at a Ctrl-Z).
#include "world/world_reader.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "world/plain_vertex_numbers.h"
#include "world/vertex_numbers.h"

// Take and ReadPlainCorner run for nearly every line; left to itself the
// compiler calls them, which costs a tenth of a large load.
#define VELLAMOR_EVERY_LINE __attribute__((always_inline)) inline

namespace {

// Bytes the searches and name copies below may read past the data.
const size_t kReadPadding = 32;

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
const uint64_t kEveryByte = 0x0101010101010101ull;

// The high bit of each byte of the word at `at` that equals `byte`, and of
// no other.
inline uint64_t Matches(const char* at, char byte) {
  uint64_t word;
  std::memcpy(&word, at, sizeof(word));
  const uint64_t x = word ^ (kEveryByte * static_cast<unsigned char>(byte));
  const uint64_t low7 = kEveryByte * 0x7F;
  return ~(((x & low7) + low7) | x | low7);
}

// The first `byte` in [at, at + count), or null. Lines are short: a library
// call costs more than finding it two words at a time, which may read 16
// bytes past the end.
inline const char* FindByte(const char* at, size_t count, char byte) {
  for (size_t i = 0; i < count; i += 16) {
    const uint64_t first = Matches(at + i, byte);
    const uint64_t second = Matches(at + i + 8, byte);
    if ((first | second) != 0) {
      const size_t found =
          i + (first != 0 ? __builtin_ctzll(first) >> 3 : 8 + (__builtin_ctzll(second) >> 3));
      return found < count ? at + found : nullptr;
    }
  }
  return nullptr;
}

// Copies `length` (at most 19) characters into the 20 bytes at `to` and
// clears the rest, as whole words: names vary in length, which a loop per
// character mispredicts. Reads 24 bytes at `from`.
inline void CopyName(char* to, const char* from, size_t length) {
  uint64_t words[3];
  std::memcpy(words, from, sizeof(words));
  for (size_t i = 0; i < 3; ++i) {
    const size_t kept = length > 8 * i ? length - 8 * i : 0;
    words[i] &= kept >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * kept)) - 1;
  }
  std::memcpy(to, words, kTextureNameChars + 1);
}
#else
inline const char* FindByte(const char* at, size_t count, char byte) {
  return static_cast<const char*>(std::memchr(at, byte, count));
}

inline void CopyName(char* to, const char* from, size_t length) {
  std::memset(to, 0, kTextureNameChars + 1);
  std::memcpy(to, from, length);
}
#endif

}  // namespace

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
      buffer_(capacity_ + 1 + kReadPadding) {}

WorldReader::WorldReader(const char* bytes, size_t size)
    : file_(nullptr), capacity_(size < 512 ? 512 : size), buffer_(capacity_ + 1 + kReadPadding) {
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
  const char* lf = FindByte(start, reach, '\n');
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

VELLAMOR_EVERY_LINE bool WorldReader::Take(char* start, size_t length, size_t used, size_t chars, WorldPiece* piece) {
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

VELLAMOR_EVERY_LINE bool WorldReader::ReadPlainCorner(float numbers[5], CornerLine* corner) {
  const size_t window = kDataReadChars + 1;
  if (!atLineStart_ || pending_) return false;
  if (end_ - pos_ < window && !atEnd_) Refill();
  const size_t available = end_ - pos_;
  char* start = buffer_.data() + pos_;
  if (available == 0 || start[0] == '/' || start[0] == '\n' || start[0] == '\r') return false;
  // The scan may run on past the data into bytes left from earlier reads;
  // it stops at the zeros after the buffer, and what it read there is
  // refused below with the rest.
  float values[5];
  const char* after = ScanPlainVertexNumbers(start, values);
  if (after == nullptr) return false;
  size_t lf = static_cast<size_t>(after - start);
  const bool cr = start[lf] == '\r';
  if (cr) ++lf;
  // The line ends right after the numbers, within what ReadPiece's read of
  // it would take.
  if (lf >= available || start[lf] != '\n' || (cr ? lf : lf + 1) > kDataReadChars) return false;
  if (cr) start[lf - 1] = '\n';
  Take(start, cr ? lf : lf + 1, lf + 1, kDataReadChars, &corner->piece);
  std::memcpy(numbers, values, sizeof(values));
  corner->converted = 5;
  return true;
}

CornerLine WorldReader::ReadCorner(float numbers[5]) {
  CornerLine corner;
  if (ReadPlainCorner(numbers, &corner)) return corner;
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
  if (!ReadPiece(kTextureReadChars, &texture->piece)) {
    std::memset(texture->name, 0, sizeof(texture->name));
    return false;
  }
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
    const char* nul = FindByte(text + 1, length - 1, '\0');
    size_t lineEnd = nul != nullptr ? static_cast<size_t>(nul - text) : length;
    if (text[lineEnd - 1] == '\n' || text[lineEnd - 1] == '\r') --lineEnd;
    CopyName(texture->name, text + 1, lineEnd - 1 < kTextureNameChars ? lineEnd - 1 : kTextureNameChars);
    return true;
  }
  std::memset(texture->name, 0, sizeof(texture->name));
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
