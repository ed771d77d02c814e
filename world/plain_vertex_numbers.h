// The common vertex line, five plain decimals, read in one pass: inline, so
// that the world reader, which meets it three times per triangle, pays no
// calls for it. vertex_numbers.cpp reads every other line and uses the same
// conversion, so both give the very same values.
#ifndef VELLAMOR_WORLD_PLAIN_VERTEX_NUMBERS_H
#define VELLAMOR_WORLD_PLAIN_VERTEX_NUMBERS_H

#include <cfloat>
#include <cstdint>
#include <cstring>

namespace plain_numbers {

// Exact float arithmetic on exact operands gives the correctly rounded
// decimal value only when floats are evaluated in their own precision.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
constexpr bool kExactFloatMath = true;
#else
constexpr bool kExactFloatMath = false;
#endif

// Every power of ten up to 10^10 is exact in a float (5^10 < 2^24).
constexpr float kPowersOfTen[11] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                    1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr uint64_t kMaxExactMantissa = uint64_t(1) << 24;
// Digits a mantissa holds without overflow.
constexpr int kMaxMantissaDigits = 19;

inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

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

// The common number, "-12.75": whitespace up to the line's LF, an optional
// minus, digits, optionally a point and more digits, then whitespace or a
// NUL, in text that holds a NUL somewhere after it. The loader reads lines
// where they lie, so a number never starts on the next line. It takes fewer
// steps than the general reading, and its sign takes no branch. False, with
// *cursor unchanged, for anything else.
inline bool ReadPlainNumber(const char** cursor, float* value) {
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

}  // namespace plain_numbers

// The common line, five plain decimals ("-85.55 0.63 77.57 0.00 1.00",
// optionally indented, one point each at most, no exponent), read in one
// go from `text`, which holds a NUL somewhere after them. Returns the
// character after the fifth number, or null, leaving values[] untouched,
// when the line begins any other way; then ScanVertexNumbers reads it.
inline const char* ScanPlainVertexNumbers(const char* text, float values[5]) {
  using plain_numbers::ReadPlainNumber;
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

#endif  // VELLAMOR_WORLD_PLAIN_VERTEX_NUMBERS_H
