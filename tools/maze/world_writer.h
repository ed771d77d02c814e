// Writing world files: textured triangles built from rectangles, and their
// text as data/world.txt holds it. Shared by every command that makes a world.
#ifndef VELLAMOR_TOOLS_WORLD_WRITER_H
#define VELLAMOR_TOOLS_WORLD_WRITER_H

#include <string>
#include <vector>

namespace maze {

// A corner in world units (x as the game stores it, y up) with its texture
// coordinates.
struct Corner {
  double x, y, z, u, v;
};

struct Tri {
  Corner v[3];
  const char* texture;  // file name under data/textures/
};

// Two triangles; a, b, c, d go round the quad.
void AddQuad(std::vector<Tri>& out, const Corner& a, const Corner& b, const Corner& c,
             const Corner& d, const char* texture);
// A horizontal rectangle at height y; the texture repeats once per unit.
void AddFlat(std::vector<Tri>& out, double x0, double z0, double x1, double z1, double y,
             const char* texture);
// An upright rectangle from (x0, z0) to (x1, z1) between heights y0 and y1;
// u runs along it in world units so neighbouring pieces line up.
void AddUpright(std::vector<Tri>& out, double x0, double z0, double x1, double z1, double y0,
                double y1, const char* texture);

// Shortest decimal form to 1/10000: no trailing zeros, no negative zero. The
// same text on every system, so worlds compare byte for byte.
std::string Num(double value);

// Each triangle as three corner lines (x written negated, since the loader
// negates it) and its "#TEXTURE" line, then an empty line.
std::string TriangleLines(const std::vector<Tri>& tris);

// `text` as it may stand inside a comment line: a control character (a line
// break above all) as \xNN and a backslash as \\, so no name from outside
// can end the comment and add a line of its own.
std::string CommentText(const std::string& text);

// Writes `bytes` to `path`, making its folders; false after printing
// "PROGRAM: cannot write PATH" on stderr.
bool WriteOutputFile(const char* program, const std::string& path, const std::string& bytes);

}  // namespace maze

#endif  // VELLAMOR_TOOLS_WORLD_WRITER_H
