// Drawing on the map's picture, one pixel at a time.
#include "tools/map/map_canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Rows of three bits, top row first, high bit on the left.
struct Glyph {
  char c;
  unsigned char rows[5];
};
// The '1' reads 2, 6, 2, 2, 7, which is 010, 110, 010, 010, 111 from the top down.
const Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}},
    {'3', {7, 1, 7, 1, 7}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}},
    {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}}, {'8', {7, 5, 7, 5, 7}},
    {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'u', {0, 0, 5, 5, 7}},
    {'n', {0, 0, 6, 5, 5}}, {'i', {2, 0, 2, 2, 2}}, {'t', {2, 7, 2, 2, 3}},
    {'s', {0, 3, 6, 1, 6}}, {' ', {0, 0, 0, 0, 0}},
};

// Projects the point on the segment and clamps t, so places past an end measure to that end. From
// (0,0) to (4,0), the point (6,0) gives t = 1.5, clamped to 1, and distance 2. A segment of no
// length keeps t = 0 and measures to its one point, which Disc relies on.
double DistanceToSegment(double px, double py, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = x0 + t * dx - px, ey = y0 + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

Canvas::Canvas(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(size_t(width) * height * 3) {
  for (size_t i = 0; i < pixels_.size(); i += 3) {
    pixels_[i] = background.r;
    pixels_[i + 1] = background.g;
    pixels_[i + 2] = background.b;
  }
}

void Canvas::Set(int x, int y, Rgb colour) {
  // Ring does not clip its own loops and depends on this test.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  unsigned char* p = &pixels_[(size_t(y) * width_ + x) * 3];
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
}

Rgb Canvas::Get(int x, int y) const {
  // Outside the picture reads as black, which a caller cannot tell from a black pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0};
  const unsigned char* p = &pixels_[(size_t(y) * width_ + x) * 3];
  return {p[0], p[1], p[2]};
}

void Canvas::FillRect(int x0, int y0, int x1, int y1, Rgb colour) {
  // Ordering comes before clipping, which treats the corners as low and high. A rectangle wholly
  // outside ends up with low above high and paints nothing: columns 12 to 15 on a width of 10
  // become 12 to 9.
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_ - 1);
  y1 = std::min(y1, height_ - 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) Set(x, y, colour);
  }
}

// Pixel centres within half the thickness of the segment are painted.
void Canvas::Line(double x0, double y0, double x1, double y1, double thickness, Rgb colour) {
  const double half = thickness / 2;
  const int left = static_cast<int>(std::floor(std::min(x0, x1) - half));
  const int right = static_cast<int>(std::ceil(std::max(x0, x1) + half));
  const int top = static_cast<int>(std::floor(std::min(y0, y1) - half));
  const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + half));
  for (int y = std::max(top, 0); y <= std::min(bottom, height_ - 1); ++y) {
    for (int x = std::max(left, 0); x <= std::min(right, width_ - 1); ++x) {
      // The bound is inclusive, so at thickness 1 a horizontal line along y = 1.5 paints row 1
      // alone, while one along y = 1 paints rows 0 and 1, both centres being exactly 0.5 away.
      // Ends come out round.
      if (DistanceToSegment(x + 0.5, y + 0.5, x0, y0, x1, y1) <= half) Set(x, y, colour);
    }
  }
}

void Canvas::Disc(double x, double y, double radius, Rgb colour) { Line(x, y, x, y, radius * 2, colour); }

void Canvas::Ring(double x, double y, double radius, double thickness, Rgb colour) {
  // Wider than the paint, which stops at radius + thickness / 2; the slack covers the centre being
  // cut to a whole pixel.
  const int r = static_cast<int>(std::ceil(radius + thickness));
  for (int py = static_cast<int>(y) - r; py <= static_cast<int>(y) + r; ++py) {
    for (int px = static_cast<int>(x) - r; px <= static_cast<int>(x) + r; ++px) {
      const double d = std::hypot(px + 0.5 - x, py + 0.5 - y);
      if (std::fabs(d - radius) <= thickness / 2) Set(px, py, colour);
    }
  }
}

void Canvas::Text(int x, int y, const std::string& text, int size, Rgb colour) {
  for (char c : text) {
    for (const Glyph& glyph : kGlyphs) {
      if (glyph.c != c) continue;
      for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
          // 4 >> col tests the left bit first: 4, 2, 1.
          if (glyph.rows[row] & (4 >> col)) {
            FillRect(x + col * size, y + row * size, x + col * size + size - 1,
                     y + row * size + size - 1, colour);
          }
        }
      }
    }
    // Three columns and a blank one, so at size 2 characters start 8 pixels apart. A character
    // without a glyph still advances and leaves a gap.
    x += 4 * size;
  }
}
