// Rectangles into triangles, triangles into world-file text.
#include "tools/maze/world_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace maze {

// Rectangles become pairs of triangles appended to the caller's list, and TriangleLines later
// prints that list in order, each number through Num. AddFlat and AddUpright only work out corners
// and leave the split along the a-c diagonal to AddQuad. Nothing is kept between calls.
void AddQuad(std::vector<Tri>& out, const Corner& a, const Corner& b, const Corner& c,
             const Corner& d, const char* texture) {
  out.push_back({{a, b, c}, texture});
  out.push_back({{a, c, d}, texture});
}

void AddFlat(std::vector<Tri>& out, double x0, double z0, double x1, double z1, double y,
             const char* texture) {
  AddQuad(out, {x0, y, z0, x0, -z0}, {x1, y, z0, x1, -z0}, {x1, y, z1, x1, -z1},
          {x0, y, z1, x0, -z1}, texture);
}

void AddUpright(std::vector<Tri>& out, double x0, double z0, double x1, double z1, double y0,
                double y1, const char* texture) {
  // An exact compare: only equal z values take u from x, any other run takes it from z.
  const bool alongX = z0 == z1;
  const double u0 = alongX ? x0 : z0, u1 = alongX ? x1 : z1;
  AddQuad(out, {x0, y0, z0, u0, y0}, {x1, y0, z1, u1, y0}, {x1, y1, z1, u1, y1},
          {x0, y1, z0, u0, y1}, texture);
}

std::string Num(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.4f", value);
  // Four decimals are always printed, so stripping zeros stops at the point: 10 goes "10.0000",
  // "10.", "10".
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // Negating x = 0, or rounding -0.00001, leaves "-0" here.
  if (s == "-0") s = "0";
  return s;
}

std::string TriangleLines(const std::vector<Tri>& tris) {
  std::string out;
  for (const Tri& t : tris) {
    for (const Corner& v : t.v) {
      out += Num(-v.x) + " " + Num(v.y) + " " + Num(v.z) + " " + Num(v.u) + " " + Num(v.v) + "\n";
    }
    out += std::string("#") + t.texture + "\n\n";
  }
  return out;
}

std::string CommentText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes above 0x7F would be negative and pass the < 0x20 test.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\x%02X", byte);
      out += escaped;
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

bool WriteOutputFile(const char* program, const std::string& path, const std::string& bytes) {
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The error is not looked at: without the folder, fopen fails and that is reported.
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  FILE* out = std::fopen(path.c_str(), "wb");
  bool written = out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Buffered bytes may reach the disk only at fclose, so its failure counts as a failed write.
  if (out != nullptr && std::fclose(out) != 0) written = false;
  if (!written) std::fprintf(stderr, "%s: cannot write %s\n", program, path.c_str());
  return written;
}

}  // namespace maze
