// The font's glyphs as the web backend keeps them: one display list per
// glyph, drawn from an atlas the browser's 2-D canvas made.
#ifndef VELLAMOR_PLATFORM_WEB_WEB_GLYPHS_H
#define VELLAMOR_PLATFORM_WEB_WEB_GLYPHS_H

#include <vector>

#include "win32_api.h"

namespace vl {
namespace web {

struct GlyphList {
  bool defined = false;  // false: an empty list, which draws nothing
  bool drawn = false;    // false: a list with only an advance (a space)
  int cellX = 0, cellY = 0;  // pixels, top-left of the glyph's cell in the atlas
  int cell = 0;              // the cell's side in pixels
  int ascent = 0;            // pixels from the cell's top to the baseline
  float advance = 0;         // pixels the raster position moves on
};

struct PlacedGlyph {
  GlyphList glyph;
  float x, y;  // window pixels of the baseline's start
};

void DefineGlyphList(GLuint list, const GlyphList& glyph);
void DefineEmptyList(GLuint list);
// Draws glyphs at depth z in `color`, leaving the GL state as it was.
void DrawGlyphs(const std::vector<PlacedGlyph>& glyphs, float z, const float color[4]);
// The atlas texture died with its context.
void ForgetGlyphAtlas();

}  // namespace web
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_WEB_WEB_GLYPHS_H
