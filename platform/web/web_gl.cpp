// The desktop GL calls that WebGL and emscripten's GL emulation lack, to the
// rules desktop OpenGL gives them.
// Implements: display lists as far as the font uses them (glGenLists,
// glNewList/glEndList of nothing, glListBase, glCallLists of glyph lists),
// glRasterPos2f through the current matrices and viewport, glPushAttrib and
// glPopAttrib of the list base, glClearDepth, glHint without
// GL_PERSPECTIVE_CORRECTION_HINT (WebGL rejects it; it always corrects), and
// gluBuild2DMipmaps with GLU's rounding to powers of two, its box-filter
// scaling and every level down to 1x1, format = internal format; texture 0
// as desktop GL's default texture, which has no picture and so leaves a
// triangle untextured (WebGL would draw it black): a 1x1 white texture.
// Approximates: a glyph list draws an alpha-tested quad from the font atlas
// at the raster position instead of a glBitmap, in the raster colour.
// Leaves out: any other list content, other attribute groups.
#include <emscripten.h>

#include <cmath>
#include <map>
#include <vector>

#include "web_backend.h"
#include "web_glyphs.h"
#include "win32_api.h"

extern "C" void emscripten_glHint(GLenum target, GLenum mode);
extern "C" void emscripten_glBindTexture(GLenum target, GLuint texture);
extern "C" void emscripten_glClearDepthf(GLfloat depth);

namespace vl {
namespace {

GLuint g_nextList = 1;
GLuint g_listBase = 0;
std::vector<GLuint> g_listBaseStack;  // glPushAttrib(GL_LIST_BIT)
std::vector<GLbitfield> g_attribStack;
std::map<GLuint, web::GlyphList> g_lists;

// The raster position in window pixels, its depth and colour.
struct Raster {
  bool valid = false;
  float x = 0, y = 0, z = 0;
  float color[4] = {1, 1, 1, 1};
} g_raster;

void Transform(const float m[16], const float in[4], float out[4]) {
  for (int r = 0; r < 4; ++r) {
    out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
  }
}

// GLU's nearest power of two: rounds down, but up when the two highest bits
// are both set (3 -> 4, 5 -> 4, 6 -> 8).
int NearestPower(int value) {
  int i = 1;
  if (value <= 0) return 1;
  for (;;) {
    if (value == 1) return i;
    if (value == 3) return i * 4;
    value >>= 1;
    i *= 2;
  }
}

// GLU's scale for unsigned bytes: each new pixel is the area-weighted mean
// of the old pixels it covers.
void ScaleImage(int components, int widthIn, int heightIn, const unsigned char* in, int rowIn,
                int widthOut, int heightOut, unsigned char* out) {
  if (widthIn == widthOut && heightIn == heightOut) {
    for (int y = 0; y < heightIn; ++y) {
      for (int i = 0; i < widthIn * components; ++i) out[y * widthOut * components + i] = in[y * rowIn + i];
    }
    return;
  }
  const float sx = static_cast<float>(widthIn) / widthOut;
  const float sy = static_cast<float>(heightIn) / heightOut;
  std::vector<float> total(static_cast<size_t>(components));
  for (int i = 0; i < heightOut; ++i) {
    for (int j = 0; j < widthOut; ++j) {
      // The source rectangle this pixel covers, centred on where it maps;
      // one source pixel wide when enlarging. Beyond an edge GLU wraps round.
      const float cy = sy * (i + 0.5f), cx = sx * (j + 0.5f);
      const float hy2 = sy > 1 ? sy / 2 : 0.5f, hx2 = sx > 1 ? sx / 2 : 0.5f;
      const float y0 = cy - hy2, y1 = cy + hy2, x0 = cx - hx2, x1 = cx + hx2;
      for (float& t : total) t = 0;
      float area = 0;
      for (int yy = static_cast<int>(std::floor(y0)); yy < static_cast<int>(std::ceil(y1)); ++yy) {
        const float hy = std::fmin(y1, yy + 1.0f) - std::fmax(y0, static_cast<float>(yy));
        if (hy <= 0) continue;
        const int sy0 = (yy % heightIn + heightIn) % heightIn;
        for (int xx = static_cast<int>(std::floor(x0)); xx < static_cast<int>(std::ceil(x1)); ++xx) {
          const float wx = std::fmin(x1, xx + 1.0f) - std::fmax(x0, static_cast<float>(xx));
          if (wx <= 0) continue;
          const int sx0 = (xx % widthIn + widthIn) % widthIn;
          const float weight = wx * hy;
          area += weight;
          const unsigned char* p = in + sy0 * rowIn + sx0 * components;
          for (int k = 0; k < components; ++k) total[static_cast<size_t>(k)] += p[k] * weight;
        }
      }
      unsigned char* q = out + (i * widthOut + j) * components;
      for (int k = 0; k < components; ++k) {
        q[k] = static_cast<unsigned char>(area > 0 ? total[static_cast<size_t>(k)] / area + 0.5f : 0);
      }
    }
  }
}

// One level down: the mean of each 2x2 block (of 2 pixels along a side of 1).
void HalveImage(int components, int width, int height, const unsigned char* in,
                unsigned char* out) {
  const int w2 = width > 1 ? width / 2 : 1, h2 = height > 1 ? height / 2 : 1;
  const int row = width * components;
  for (int y = 0; y < h2; ++y) {
    for (int x = 0; x < w2; ++x) {
      for (int k = 0; k < components; ++k) {
        const unsigned char* p = in + (y * (height > 1 ? 2 : 1)) * row + x * (width > 1 ? 2 : 1) * components + k;
        int sum, n;
        if (width > 1 && height > 1) {
          sum = p[0] + p[components] + p[row] + p[row + components];
          n = 4;
        } else if (width > 1) {
          sum = p[0] + p[components];
          n = 2;
        } else {
          sum = p[0] + p[row];
          n = 2;
        }
        out[(y * w2 + x) * components + k] = static_cast<unsigned char>((sum + n / 2) / n);
      }
    }
  }
}

GLuint g_white = 0;  // stands for texture 0

}  // namespace

namespace web {

void ForgetLists() {
  g_lists.clear();
  g_listBase = 0;
  g_listBaseStack.clear();
  g_attribStack.clear();
  g_white = 0;
  ForgetGlyphAtlas();
}

void DefineGlyphList(GLuint list, const GlyphList& glyph) { g_lists[list] = glyph; }
void DefineEmptyList(GLuint list) { g_lists[list] = GlyphList{}; }

}  // namespace web
}  // namespace vl

extern "C" {

GLuint glGenLists(GLsizei range) {
  if (range <= 0) return 0;
  const GLuint first = vl::g_nextList;
  vl::g_nextList += static_cast<GLuint>(range);
  return first;
}

void glListBase(GLuint base) { vl::g_listBase = base; }

void glPushAttrib(GLbitfield mask) {
  vl::g_attribStack.push_back(mask);
  vl::g_listBaseStack.push_back(vl::g_listBase);
}

void glPopAttrib(void) {
  if (vl::g_attribStack.empty()) return;
  const GLbitfield mask = vl::g_attribStack.back();
  vl::g_attribStack.pop_back();
  const GLuint base = vl::g_listBaseStack.back();
  vl::g_listBaseStack.pop_back();
  if (mask & GL_LIST_BIT) vl::g_listBase = base;
}

void glRasterPos2f(GLfloat x, GLfloat y) {
  float modelview[16], projection[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const float object[4] = {x, y, 0, 1};
  float eye[4], clip[4];
  vl::Transform(modelview, object, eye);
  vl::Transform(projection, eye, clip);
  vl::Raster& r = vl::g_raster;
  // Outside the view volume the position is invalid and nothing is drawn.
  r.valid = clip[3] != 0 && std::fabs(clip[0]) <= clip[3] && std::fabs(clip[1]) <= clip[3] &&
            std::fabs(clip[2]) <= clip[3];
  if (clip[3] == 0) return;
  r.x = viewport[0] + (clip[0] / clip[3] + 1) * 0.5f * viewport[2];
  r.y = viewport[1] + (clip[1] / clip[3] + 1) * 0.5f * viewport[3];
  r.z = (clip[2] / clip[3] + 1) * 0.5f;
  vlweb_current_color(r.color);
}

void glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
  if (type != GL_UNSIGNED_BYTE || lists == nullptr || n <= 0) return;
  const unsigned char* codes = static_cast<const unsigned char*>(lists);
  std::vector<vl::web::PlacedGlyph> placed;
  for (GLsizei i = 0; i < n; ++i) {
    auto it = vl::g_lists.find(vl::g_listBase + codes[i]);
    if (it == vl::g_lists.end() || !it->second.defined) continue;
    if (vl::g_raster.valid) placed.push_back({it->second, vl::g_raster.x, vl::g_raster.y});
    // The raster position moves on even when it is invalid, as glBitmap's does.
    vl::g_raster.x += it->second.advance;
  }
  if (!placed.empty()) vl::web::DrawGlyphs(placed, vl::g_raster.z, vl::g_raster.color);
}

void glNewList(GLuint list, GLenum) { vl::web::DefineEmptyList(list); }
void glEndList(void) {}

void glBindTexture(GLenum target, GLuint texture) {
  if (texture != 0 || target != GL_TEXTURE_2D) {
    emscripten_glBindTexture(target, texture);
    return;
  }
  if (vl::g_white == 0) {
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &vl::g_white);
    emscripten_glBindTexture(GL_TEXTURE_2D, vl::g_white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  }
  emscripten_glBindTexture(GL_TEXTURE_2D, vl::g_white);
}

void glClearDepth(GLclampd depth) { emscripten_glClearDepthf(static_cast<GLfloat>(depth)); }

void glHint(GLenum target, GLenum mode) {
  if (target == GL_PERSPECTIVE_CORRECTION_HINT) return;
  emscripten_glHint(target, mode);
}

GLint gluBuild2DMipmaps(GLenum target, GLint components, GLsizei width, GLsizei height,
                        GLenum format, GLenum type, const void* data) {
  if (width < 1 || height < 1) return GLU_INVALID_VALUE;
  if (type != GL_UNSIGNED_BYTE || data == nullptr) return GLU_INVALID_ENUM;
  int channels;
  if (format == GL_RGB) {
    channels = 3;
  } else if (format == GL_RGBA) {
    channels = 4;
  } else if (format == GL_LUMINANCE || format == GL_ALPHA) {
    channels = 1;
  } else {
    return GLU_INVALID_ENUM;
  }
  // WebGL takes no count of components as the internal format: it must be
  // the format itself.
  (void)components;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  int w = vl::NearestPower(width), h = vl::NearestPower(height);
  while ((w > maxSize || h > maxSize) && maxSize > 0) {
    if (w > 1) w /= 2;
    if (h > 1) h /= 2;
  }
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  const int rowIn = (width * channels + alignment - 1) / alignment * alignment;
  std::vector<unsigned char> level(static_cast<size_t>(w) * h * channels);
  vl::ScaleImage(channels, width, height, static_cast<const unsigned char*>(data), rowIn, w, h,
                 level.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<unsigned char> next;
  for (int l = 0;; ++l) {
    glTexImage2D(target, l, static_cast<GLint>(format), w, h, 0, format, type, level.data());
    if (w == 1 && h == 1) break;
    const int w2 = w > 1 ? w / 2 : 1, h2 = h > 1 ? h / 2 : 1;
    next.assign(static_cast<size_t>(w2) * h2 * channels, 0);
    vl::HalveImage(channels, w, h, level.data(), next.data());
    level.swap(next);
    w = w2;
    h = h2;
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  return 0;
}

}  // extern "C"
