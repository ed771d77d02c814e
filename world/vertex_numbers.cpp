// Vertex-line numbers: plain decimals are converted here, exactly rounded;
// any line holding something else (hex, inf, nan, partial numbers, garbage,
// values out of float range) goes to sscanf itself, so its rules stay the
// C library's own on every platform.
#include "world/vertex_numbers.h"

#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Exact float arithmetic on exact operands gives the correctly rounded
// decimal value only when floats are evaluated in their own precision.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
const bool kExactFloatMath = true;
#else
const bool kExactFloatMath = false;
#endif

// Every power of ten up to 10^10 is exact in a float (5^10 < 2^24).
const float kPowersOfTen[11] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
const uint64_t kMaxExactMantissa = uint64_t(1) << 24;
const int kMaxMantissaDigits = 19;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class Token { Number, End, Unusual };

// mantissa * 10^scale, signed, when one float operation on exact operands
// gives it correctly rounded; false otherwise.
inline bool ExactValue(uint64_t mantissa, int scale, bool negative, float* value) {
  if (!kExactFloatMath || mantissa > kMaxExactMantissa || scale < -10 || scale > 10) return false;
  float result = static_cast<float>(mantissa);
  result = scale >= 0 ? result * kPowersOfTen[scale] : result / kPowersOfTen[-scale];
  // Signs come in no order a branch could learn: the bit is set directly.
  uint32_t bits;
  std::memcpy(&bits, &result, sizeof(bits));
  bits |= static_cast<uint32_t>(negative) << 31;
  std::memcpy(value, &bits, sizeof(bits));
  return true;
}

// A digit's value, or above 9 for any other character: one compare tells.
inline unsigned DigitOf(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// The common number, "-12.75": an optional minus, digits, optionally a point
// and more digits, then whitespace or a NUL, in text that holds a NUL
// somewhere after it. It takes fewer steps than ReadNumber, and its sign
// takes no branch. False, with *cursor unchanged, leaves the number to
// ReadNumber.
inline bool ReadPlainNumber(const char** cursor, float* value) {
  // Whitespace up to the line's LF: the loader reads lines where they lie,
  // and a number never starts on the next one.
  const char* p = *cursor;
  if (*p == ' ' && !IsSpace(p[1])) {
    ++p;
  } else {
    while (IsSpace(*p) && *p != '\n') ++p;
  }
  const bool negative = *p == '-';
  p += negative ? 1 : 0;
  const char* digits = p;
  uint64_t mantissa = 0;
  for (unsigned d = DigitOf(*p); d <= 9; d = DigitOf(*++p)) mantissa = mantissa * 10 + d;
  const bool point = *p == '.';
  int fraction = 0;
  if (point) {
    const char* fractionStart = ++p;
    for (unsigned d = DigitOf(*p); d <= 9; d = DigitOf(*++p)) mantissa = mantissa * 10 + d;
    fraction = static_cast<int>(p - fractionStart);
  }
  // No digit, more than the mantissa holds, or something after them.
  const long count = static_cast<long>(p - digits) - (point ? 1 : 0);
  if (count == 0 || count > kMaxMantissaDigits || (*p != '\0' && !IsSpace(*p))) return false;
  if (mantissa == 0) {
    *value = negative ? -0.0f : 0.0f;
  } else if (!ExactValue(mantissa, -fraction, negative, value)) {
    return false;
  }
  *cursor = p;
  return true;
}

// Reads one plain decimal at *cursor: optional sign, digits with at most one
// point, an optional exponent with digits, then whitespace or the line's end.
// Anything else is Unusual and the whole line is left to sscanf. With
// kTerminated the line is known to end in a NUL at `end`, which stops every
// loop by itself, so none of them needs to watch the end.
template <bool kTerminated>
Token ReadNumber(const char** cursor, const char* end, float* value) {
  auto before = [end](const char* at) { return kTerminated || at < end; };
  const char* p = *cursor;
  while (before(p) && IsSpace(*p)) ++p;
  if (!before(p) || *p == '\0') return Token::End;

  const char* start = p;
  bool negative = false;
  if (*p == '-' || *p == '+') {
    negative = *p == '-';
    ++p;
  }
  // Up to 19 digits (leading zeros included) fit the mantissa; longer
  // numbers are left to from_chars. The counts come from the pointers, which
  // keeps the digit loops short.
  uint64_t mantissa = 0;
  const char* digitsStart = p;
  while (before(p) && IsDigit(*p)) {
    mantissa = mantissa * 10 + static_cast<unsigned char>(*p - '0');
    ++p;
  }
  int digits = static_cast<int>(p - digitsStart);
  int fraction = 0;  // digits after the point
  if (before(p) && *p == '.') {
    ++p;
    const char* fractionStart = p;
    while (before(p) && IsDigit(*p)) {
      mantissa = mantissa * 10 + static_cast<unsigned char>(*p - '0');
      ++p;
    }
    fraction = static_cast<int>(p - fractionStart);
    digits += fraction;
  }
  if (digits == 0) return Token::Unusual;
  const bool tooLong = digits > kMaxMantissaDigits;
  int exponent = 0;
  if (before(p) && (*p == 'e' || *p == 'E')) {
    ++p;
    bool exponentNegative = false;
    if (before(p) && (*p == '-' || *p == '+')) {
      exponentNegative = *p == '-';
      ++p;
    }
    if (!before(p) || !IsDigit(*p)) return Token::Unusual;
    while (before(p) && IsDigit(*p)) {
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
      ++p;
    }
    if (exponentNegative) exponent = -exponent;
  }
  if (before(p) && *p != '\0' && !IsSpace(*p)) return Token::Unusual;
  *cursor = p;

  const int scale = exponent - fraction;
  if (!tooLong && mantissa == 0) {
    *value = negative ? -0.0f : 0.0f;
    return Token::Number;
  }
  if (!tooLong && ExactValue(mantissa, scale, negative, value)) return Token::Number;
#if defined(_LIBCPP_VERSION)
  // libc++ (the browser build's) has no float from_chars: the line goes to
  // sscanf, whose conversion is correctly rounded too, so every value is the
  // same.
  (void)start;
  return Token::Unusual;
#else
  // Correctly rounded too; it refuses a leading '+' and values out of range
  // (which sscanf turns into infinity, zero or a subnormal).
  if (*start == '+') ++start;
  float converted = 0.0f;
  std::from_chars_result r = std::from_chars(start, p, converted);
  if (r.ec != std::errc() || r.ptr != p) return Token::Unusual;
  *value = converted;
  return Token::Number;
#endif
}

template <bool kTerminated>
int Scan(const char* text, size_t length, float values[5]) {
  const char* cursor = text;
  const char* end = text + length;
  // Numbers go straight into values: should a later one be unusual, sscanf
  // reads the line again from its start and gives the earlier, plain ones
  // the very same values.
  int count = 0;
  if (kTerminated && ScanPlainVertexNumbers(text, values) != nullptr) return 5;
  for (; count < 5; ++count) {
    if (kTerminated && ReadPlainNumber(&cursor, &values[count])) continue;
    Token token = ReadNumber<kTerminated>(&cursor, end, &values[count]);
    if (token == Token::End) break;
    if (token == Token::Unusual) {
      char line[256];
      std::memcpy(line, text, length);
      line[length] = '\0';
      int converted = std::sscanf(line, "%f %f %f %f %f", &values[0], &values[1], &values[2],
                                  &values[3], &values[4]);
      return converted > 0 ? converted : 0;
    }
  }
  return count;
}

}  // namespace

const char* ScanPlainVertexNumbers(const char* text, float values[5]) {
  // Straight through, the five scheduled together; kept aside until all are
  // read, since a line that fails is read again from its start.
  const char* cursor = text;
  float read[5];
  if (!(ReadPlainNumber(&cursor, &read[0]) && ReadPlainNumber(&cursor, &read[1]) &&
        ReadPlainNumber(&cursor, &read[2]) && ReadPlainNumber(&cursor, &read[3]) &&
        ReadPlainNumber(&cursor, &read[4])))
    return nullptr;
  std::memcpy(values, read, sizeof(read));
  return cursor;
}

int ScanVertexNumbers(const char* text, size_t length, float values[5]) {
  return Scan<false>(text, length > 255 ? 255 : length, values);
}

int ScanTerminatedVertexNumbers(const char* text, size_t length, float values[5]) {
  if (length > 255) return Scan<false>(text, 255, values);
  return Scan<true>(text, length, values);
}
