// Vertex-line numbers: plain decimals are converted here, exactly rounded;
// any line holding something else (hex, inf, nan, partial numbers, garbage,
// values out of float range) goes to sscanf itself, so its rules stay the
// C library's own on every platform.
#include "world/vertex_numbers.h"

#include "world/plain_vertex_numbers.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

using plain_numbers::ExactValue;
using plain_numbers::IsSpace;
using plain_numbers::kMaxMantissaDigits;
using plain_numbers::ReadPlainNumber;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class Token { Number, End, Unusual };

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

int ScanVertexNumbers(const char* text, size_t length, float values[5]) {
  return Scan<false>(text, length > 255 ? 255 : length, values);
}

int ScanTerminatedVertexNumbers(const char* text, size_t length, float values[5]) {
  if (length > 255) return Scan<false>(text, 255, values);
  return Scan<true>(text, length, values);
}
