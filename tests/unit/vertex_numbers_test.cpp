// Vertex-line numbers against the C library's sscanf("%f %f %f %f %f"): a
// table of awkward lines, then many generated ones (fixed seed). Every value
// is compared bit for bit, so a NaN's sign or a zero's sign counts too.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "world/vertex_numbers.h"

namespace {

struct Numbers {
  float v[5];
};

Numbers Start(float seed) {
  Numbers n;
  for (int i = 0; i < 5; ++i) n.v[i] = seed + static_cast<float>(i);
  return n;
}

// What sscanf makes of the line, which ends at its first NUL.
Numbers BySscanf(const std::string& line, Numbers n) {
  std::sscanf(line.c_str(), "%f %f %f %f %f", &n.v[0], &n.v[1], &n.v[2], &n.v[3], &n.v[4]);
  return n;
}

// The line handed over as a piece of a larger buffer: the bytes after it are
// digits, which must not be read as part of the line.
Numbers ByScan(const std::string& line, Numbers n) {
  std::string buffer = line + "987654321 1e5";
  ScanVertexNumbers(buffer.data(), line.size(), n.v);
  return n;
}

// The loader's fast way: the same line with a NUL after it.
Numbers ByTerminatedScan(const std::string& line, Numbers n) {
  std::string buffer = line;
  ScanTerminatedVertexNumbers(buffer.c_str(), line.size(), n.v);
  return n;
}

std::string Describe(const Numbers& n) {
  std::string out;
  char text[64];
  for (float f : n.v) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    std::snprintf(text, sizeof(text), "%.9g(0x%08x) ", f, bits);
    out += text;
  }
  return out;
}

std::string Printable(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c >= 32 && c < 127) {
      out += c;
    } else {
      char code[8];
      std::snprintf(code, sizeof(code), "\\x%02x", static_cast<unsigned char>(c));
      out += code;
    }
  }
  return out;
}

// Empty when both agree, otherwise what each made of the line.
std::string Disagreement(const std::string& line, float seed) {
  const Numbers expected = BySscanf(line, Start(seed));
  const Numbers got = ByScan(line, Start(seed));
  const Numbers terminated = ByTerminatedScan(line, Start(seed));
  if (std::memcmp(expected.v, got.v, sizeof(expected.v)) == 0 &&
      std::memcmp(expected.v, terminated.v, sizeof(expected.v)) == 0) {
    return "";
  }
  return "line \"" + Printable(line) + "\"\n  sscanf: " + Describe(expected) +
         "\n  ours:   " + Describe(got) + "\n  ended by a NUL: " + Describe(terminated);
}

TEST(VertexNumbers, ReadsLinesAsSscanfDoes) {
  const std::string cases[] = {
      // plain lines, spacing and line ends
      "1 2 3 0.5 1", "-3.0 0.0 -3.0 0.0 1.0\n", "  \t-3.0\t0.0  -3.0 0.0 1.0\r\n",
      "1\v2\f3\r4 5", "1 2 3 4 5 6 7", "1 2 3", "", "   ", "\n", "1-2+3 4 5",
      // signs, points, exponents
      "+1 -0 +.5 -.5 5.", "0.000001 1e-7 1E+10 12345678 16777217", "-0.0 0e999 -0e-999 00012.5 0",
      "3.4028235e38 3.4028236e38 1e39 -1e39 1e-46", "1e-40 1.4e-45 7e-46 7.1e-46 1e-38",
      "123456789012345678901234567890 0.1234567890123456789012345 1 2 3",
      "0.00000000000000000000000000000000000000000000001 1 2 3 4",
      "1e 2 3 4 5", "1e+ 2 3 4 5", "1e+x 2", "1.e5 2 3 4 5", "1.5.5 2 3 4 5", ". 1 2", "-.e1 1",
      "+ 1", "- 1", "+-1", "1ee5 2", "1e5e3 2", "5x 1 2 3 4", "1 2 3 4 5x",
      // inf, nan and hex, whole and partial
      "inf -inf +INF Infinity infinity", "infi 1 2", "infinit 1", "infx 2", "in 1", "i",
      "nan -nan NAN nan(123) 1", "nan(abc 1", "na 1", "0x1p3 -0x1.8p-1 0X1P+2 0x 1", "0x1 2",
      "0xg 1", "0x1.p 1", "0x.8 1", "0xp1 1", "0x1p 2 3",
      // garbage and NUL
      "abc", "1 2 abc 4 5", "1,2,3,4,5", std::string("1 2\0 3 4 5", 10), std::string("\0 1", 3),
      "//1 2 3 4 5", "#WALL.BMP", "1 2 3 4 5" + std::string(240, ' ') + "9",
  };
  for (const std::string& line : cases) {
    EXPECT_EQ(Disagreement(line, 7.0f), "");
  }
}

// One number as a world author or a broken editor might write it.
std::string RandomNumber(std::mt19937& random) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto digits = [&](int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>('0' + pick(10));
    return out;
  };
  std::string out;
  const int sign = pick(8);
  if (sign == 0) out += '-';
  if (sign == 1) out += '+';
  switch (pick(14)) {
    case 0: return out + "inf";
    case 1: return out + (pick(2) ? "nan" : "NaN(" + digits(2) + ")");
    case 2: return out + "0x" + digits(pick(4)) + (pick(2) ? "p" + digits(pick(3)) : "");
    case 3: return out + digits(pick(40) + 1);                           // long digit strings
    case 4: return out + digits(pick(3)) + "." + digits(pick(30));        // long fractions
    case 5: return out + "1e" + std::to_string(pick(100) - 50);            // around the range ends
    case 6: return out + digits(1 + pick(3)) + "e" + (pick(2) ? "-" : "+") + std::to_string(30 + pick(20));
    case 7: return out + std::string(".") + digits(pick(2));
    case 8: return out + digits(pick(3)) + (pick(2) ? "e" : "E") + (pick(3) ? "" : "-");
    case 9: return out + "0." + std::string(static_cast<size_t>(pick(50)), '0') + digits(1 + pick(8));
    default: {
      // ordinary coordinates, mostly short
      out += digits(1 + pick(4));
      if (pick(4) != 0) out += "." + digits(pick(8));
      if (pick(10) == 0) out += "e" + std::to_string(pick(20) - 10);
      return out;
    }
  }
}

std::string RandomSeparator(std::mt19937& random) {
  static const char* const kSeparators[] = {" ", " ", " ", "  ", "\t", " \t ", "\r", "\v", "\f",
                                            "",  ",", "x", "-", ".",  "\n"};
  return kSeparators[random() % (sizeof(kSeparators) / sizeof(kSeparators[0]))];
}

TEST(VertexNumbers, GeneratedLinesReadAsSscanfDoes) {
  std::mt19937 random(20240611u);
  int failures = 0;
  for (int i = 0; i < 300000 && failures < 10; ++i) {
    std::string line;
    if (random() % 4 == 0) line += std::string(random() % 4, ' ');
    const int count = static_cast<int>(random() % 7);
    for (int n = 0; n < count; ++n) {
      if (n > 0) line += RandomSeparator(random);
      line += RandomNumber(random);
    }
    if (random() % 3 == 0) line += random() % 2 ? "\n" : "\r\n";
    if (random() % 50 == 0) line.insert(random() % (line.size() + 1), 1, '\0');
    if (line.size() > 254) line.resize(254);
    const std::string problem = Disagreement(line, static_cast<float>(random() % 100) - 50.0f);
    if (!problem.empty()) {
      ADD_FAILURE() << problem;
      ++failures;
    }
  }
}

}  // namespace
