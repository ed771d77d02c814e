// The glyphs of wglUseFontBitmapsA for the web backend: drawn once by the
// browser's 2-D canvas into an atlas, and each glyph's list draws its cell
// as an alpha-tested quad at the raster position. The fonts themselves (GDI
// objects, a DC's selection, the default font) are the core's.
// Implements: the glyphs of a font's face, pixel height and weight.
// Approximates: the face is whatever the browser finds for the name
// ("Courier New" is matched to a metric-compatible face where it is not
// installed); glyph edges are cut at half coverage, as a one-bit bitmap.
// Leaves out: italic, widths other than the face's own, sans-serif files;
// texturing stays on after a glyph is drawn (the emulation cannot say
// whether it was on before, and the game always has it on).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform_internal.h"
#include "platform_calls.h"
#include "web_backend.h"
#include "web_glyphs.h"

namespace vl {
namespace {

GLuint g_atlas = 0;
int g_atlasWidth = 0, g_atlasHeight = 0;  // pixels

std::string CssFont(const VlFont& font) {
  const int pixels = font.height == 0 ? 16 : std::abs(font.height);
  std::string css = font.weight >= FW_BOLD ? "bold " : "";
  if (font.italic) css += "italic ";
  css += std::to_string(pixels) + "px ";
  if (!font.face.empty()) css += "\"" + font.face + "\", ";
  css += "monospace";
  return css;
}

bool CompileGlyphAtlas(const VlFont& font, DWORD first, DWORD count, DWORD listBase) {
  if (count == 0) return true;
  const int pixels = font.height == 0 ? 16 : std::abs(font.height);
  const int cell = pixels + pixels / 2;  // room for descenders and wide glyphs
  const int rows = static_cast<int>((count + 15) / 16);
  std::vector<unsigned char> rgba(static_cast<size_t>(cell) * 16 * cell * rows * 4);
  std::vector<int32_t> advances(count);
  int32_t ascent = 0;
  const std::string css = CssFont(font);
  if (vlweb_font_atlas(css.c_str(), static_cast<int>(first), static_cast<int>(count), cell,
                       rgba.data(), advances.data(), &ascent) <= 0) {
    return false;
  }
  // One bit a pixel, as a glBitmap glyph: white where half covered.
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const unsigned char on = rgba[i + 3] >= 128 ? 255 : 0;
    rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    rgba[i + 3] = on;
  }
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  if (g_atlas == 0) glGenTextures(1, &g_atlas);
  glBindTexture(GL_TEXTURE_2D, g_atlas);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  g_atlasWidth = cell * 16;
  g_atlasHeight = cell * rows;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, g_atlasWidth, g_atlasHeight, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, rgba.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));

  for (DWORD i = 0; i < count; ++i) {
    web::GlyphList g;
    g.defined = true;
    g.drawn = (first + i) != ' ';
    g.cellX = static_cast<int>(i % 16) * cell;
    g.cellY = static_cast<int>(i / 16) * cell;
    g.cell = cell;
    g.ascent = ascent;
    g.advance = static_cast<float>(advances[i]);
    web::DefineGlyphList(listBase + i, g);
  }
  return true;
}

}  // namespace

namespace web {

void ForgetGlyphAtlas() { g_atlas = 0; }

void DrawGlyphs(const std::vector<PlacedGlyph>& glyphs, float z, const float color[4]) {
  if (g_atlas == 0) return;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  const bool alphaTest = glIsEnabled(GL_ALPHA_TEST);
  const int mode = vlweb_matrix_mode();
  float previousColor[4];
  vlweb_current_color(previousColor);

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Window pixels, with z straight into the depth range (0 near, 1 far).
  glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], 0, -1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, g_atlas);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);
  glColor4f(color[0], color[1], color[2], color[3]);
  glBegin(GL_QUADS);
  for (const PlacedGlyph& p : glyphs) {
    if (!p.glyph.drawn) continue;
    const GlyphList& g = p.glyph;
    const float left = std::floor(p.x), top = std::floor(p.y) + g.ascent;
    const float right = left + g.cell, bottom = top - g.cell;
    const float s0 = static_cast<float>(g.cellX) / g_atlasWidth;
    const float s1 = static_cast<float>(g.cellX + g.cell) / g_atlasWidth;
    const float t0 = static_cast<float>(g.cellY) / g_atlasHeight;
    const float t1 = static_cast<float>(g.cellY + g.cell) / g_atlasHeight;
    glTexCoord2f(s0, t1);
    glVertex3f(left, bottom, z);
    glTexCoord2f(s1, t1);
    glVertex3f(right, bottom, z);
    glTexCoord2f(s1, t0);
    glVertex3f(right, top, z);
    glTexCoord2f(s0, t0);
    glVertex3f(left, top, z);
  }
  glEnd();
  glColor4f(previousColor[0], previousColor[1], previousColor[2], previousColor[3]);
  if (!alphaTest) glDisable(GL_ALPHA_TEST);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(mode == 1 ? GL_PROJECTION : GL_MODELVIEW);
}

}  // namespace web

namespace internal {

bool CompileFontGlyphs(const VlFont& font, DWORD first, DWORD count, DWORD listBase) {
  return CompileGlyphAtlas(font, first, count, listBase);
}

// The atlas belongs to the GL context, which forgets it with the context.
void ResetFontFaces() {}

// The page's boxes are drawn by the page, in its own font.
std::vector<FontFile> SansSerifFontFiles() { return {}; }

}  // namespace internal
}  // namespace vl
