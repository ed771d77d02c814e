// A small RGB picture to draw the map on: rectangles, thick lines, discs,
// rings and a tiny pixel font for the scale bar's label.
#ifndef VELLAMOR_TOOLS_MAP_CANVAS_H
#define VELLAMOR_TOOLS_MAP_CANVAS_H

#include <string>
#include <vector>

struct Rgb {
  unsigned char r, g, b;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb background);

  int width() const { return width_; }
  int height() const { return height_; }
  const unsigned char* data() const { return pixels_.data(); }  // rows top first

  void Set(int x, int y, Rgb colour);
  Rgb Get(int x, int y) const;
  // Inclusive corners, in any order; clipped to the picture.
  void FillRect(int x0, int y0, int x1, int y1, Rgb colour);
  // A line `thickness` pixels wide between two points given in pixels.
  void Line(double x0, double y0, double x1, double y1, double thickness, Rgb colour);
  void Disc(double x, double y, double radius, Rgb colour);
  void Ring(double x, double y, double radius, double thickness, Rgb colour);
  // Text in a 3x5 pixel font drawn `size` times larger, from its top-left
  // corner; knows digits, '.', ' ' and the letters of "units".
  void Text(int x, int y, const std::string& text, int size, Rgb colour);

 private:
  int width_;
  int height_;
  std::vector<unsigned char> pixels_;
};

#endif  // VELLAMOR_TOOLS_MAP_CANVAS_H
