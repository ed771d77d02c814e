// The one reading of the world file's bytes: the loader's pieces, the rule
// that skips comments and empty lines, line numbers, and what each line
// holds. The loader, ReadDataLine and the tools all read through it.
#ifndef VELLAMOR_WORLD_WORLD_READER_H
#define VELLAMOR_WORLD_WORLD_READER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Characters one read takes at most, its LF included: the loader reads data
// lines into its 256-character buffer with a size of 255 and texture lines
// with 256, as fgets counts.
const size_t kDataReadChars = 254;
const size_t kTextureReadChars = 255;
// A texture name is kept to this many characters (the name buffer holds 20).
const size_t kTextureNameChars = 19;

enum class WorldHeader { Ok, Missing, NoNumber };

// The header line, "NUMPOLLIES %d": the word at the very start, optional
// whitespace, a decimal number; the rest of the line is ignored. A number
// beyond 32 bits is clamped to them. *count is set only when Ok.
WorldHeader ParseWorldHeader(const char* line, int32_t* count);

// One read. `text` holds `length` characters with CR LF already one LF; it
// stays valid until the next read.
struct WorldPiece {
  const char* text = "";
  size_t length = 0;
  int line = 0;          // line the read started in, from 1; 0 at the end of the file
  bool endsLine = false;  // the read ended with the line's LF
};

struct HeaderLine {
  WorldPiece piece;
  WorldHeader state = WorldHeader::Missing;
  int32_t declared = 0;  // set when Ok; may be negative
};

struct CornerLine {
  WorldPiece piece;
  int converted = 0;  // numbers converted, 0 to 5; the rest keep their values
};

enum class TextureLineKind {
  Name,     // starts with '#'
  Blank,    // empty, or only spaces, tabs and CRs
  Comment,  // starts with '/'
  Corner,   // converts a number: a corner line in the texture's place
  Other,    // any other text
};

struct TextureLine {
  WorldPiece piece;
  TextureLineKind kind = TextureLineKind::Other;
  // For a name: the characters after '#' up to the line end as written, and
  // the name the game looks up (cut at a NUL and to 19 characters), its
  // remaining bytes zero as in a texture node.
  size_t writtenLength = 0;
  char name[kTextureNameChars + 1] = {0};
};

// A line longer than the read that met it: the rest came back as reads of
// their own.
struct LongLine {
  int line;       // from 1
  size_t length;  // characters, without the line end
  size_t limit;   // characters that read takes, its LF included
};

class WorldReader {
 public:
  // Reads `file` from its current position through a buffer of
  // `bufferBytes` (at least 512).
  explicit WorldReader(FILE* file, size_t bufferBytes = size_t(1) << 18);
  // Reads `size` bytes held in memory, taken into the buffer whole: the
  // bytes of a world made in memory read exactly as its written file would.
  WorldReader(const char* bytes, size_t size);

  // Editors on Windows often start a UTF-8 file with a byte-order mark; it is
  // not part of the first line. True when one was skipped.
  bool SkipByteOrderMark();

  // One plain read of at most `chars` characters, stopping after the LF; a CR
  // directly before an LF is dropped, a lone CR kept. False at the end.
  bool ReadPiece(size_t chars, WorldPiece* piece);

  // ReadDataLine's rule: reads until a line whose first character is neither
  // '/' nor the LF. At the end of the file the piece is empty, line 0.
  WorldPiece ReadDataLine();

  HeaderLine ReadHeader();

  // A corner line converted into numbers[] (x as written, y, z, u, v) as
  // sscanf("%f %f %f %f %f") converts it: numbers that fail keep what they held.
  CornerLine ReadCorner(float numbers[5]);

  // The texture line, read plainly: never skipped, whatever it holds. False
  // at the end of the file.
  bool ReadTextureLine(TextureLine* texture);

  // Lines longer than their read, in file order, once each line has ended.
  const std::vector<LongLine>& LongLines() const { return longLines_; }

  // Bytes consumed since the reader began, after CR LF counted as two.
  long Consumed() const { return consumed_; }

  // Puts the bytes read ahead back into the file, so the next reader of the
  // file starts where this one stopped. False when the file cannot seek, or
  // the reader reads memory.
  bool GiveBack();

 private:
  // ReadCorner's way for the common line, five plain numbers and the line
  // end: the numbers are read where they lie and their end finds the line's,
  // so its bytes are read once. The same piece and values as the long way;
  // false, with nothing read, for any other line.
  bool ReadPlainCorner(float numbers[5], CornerLine* corner);
  bool Take(char* start, size_t length, size_t used, size_t chars, WorldPiece* piece);
  void Refill();

  FILE* file_;  // null when reading memory
  // Bytes the buffer holds from the file; one more follows them, so that any
  // piece can be ended with a NUL for a moment, then the line-end search's
  // padding. The bytes after the capacity stay zero.
  size_t capacity_;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  long consumed_ = 0;
  bool atEnd_ = false;
  int line_ = 1;
  bool atLineStart_ = true;
  // A line whose first read stopped short: its number, that read's limit and
  // the characters so far, until the line ends.
  bool pending_ = false;
  bool pendingIsLong_ = false;
  LongLine open_{0, 0, 0};
  std::vector<LongLine> longLines_;
};

#endif  // VELLAMOR_WORLD_WORLD_READER_H
