// The glyphs of wglUseFontBitmapsA: the face a GDI font asks for is found
// through fontconfig and each glyph becomes a one-bit glBitmap in its own
// display list (the fonts themselves are the core's, core/gdi_fonts.cpp).
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <string>
#include <vector>

#include "core/platform_internal.h"
#include "core/platform_calls.h"
#include "win32_api.h"

namespace {

FcConfig* g_config = nullptr;

// Loaded on first need; null when fontconfig cannot start.
FcConfig* Config() {
  if (g_config == nullptr) g_config = FcInitLoadConfigAndFonts();
  return g_config;
}

using FaceFile = vl::internal::FontFile;

bool FirstString(FcPattern* pattern, const char* object, int id, std::string* out) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, id, &value) != FcResultMatch) return false;
  *out = reinterpret_cast<const char*>(value);
  return true;
}

// True when a family of `match` was asked for by name or by a strong alias
// of it (such as a metric-compatible substitute), not by the weak defaults
// fontconfig appends to every request.
bool FamilyWasRequested(FcPattern* request, FcPattern* match) {
  std::vector<std::string> wanted;
  FcValue value;
  FcValueBinding binding;
  for (int i = 0; FcPatternGetWithBinding(request, FC_FAMILY, i, &value, &binding) == FcResultMatch;
       ++i) {
    if (binding != FcValueBindingWeak && value.type == FcTypeString) {
      wanted.push_back(reinterpret_cast<const char*>(value.u.s));
    }
  }
  std::string family;
  for (int i = 0; FirstString(match, FC_FAMILY, i, &family); ++i) {
    for (const std::string& name : wanted) {
      if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(name.c_str()),
                             reinterpret_cast<const FcChar8*>(family.c_str())) == 0) {
        return true;
      }
    }
  }
  return false;
}

enum class Accept { kRequestedFamily, kMonospace, kAnything };

// Sorted matches of "monospace" looked at before giving up on one; the
// monospace families come first, so this is never reached on a usual system.
constexpr int kMonospaceTries = 32;

// Many monospace faces (Noto Mono among them) carry no spacing=100 in
// fontconfig, so the face's own advances decide: a narrow and a wide letter
// of the same width.
bool HasEvenAdvances(const FaceFile& file) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  bool even = false;
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.path.c_str(), file.index, &face) == 0) {
    FT_UInt narrow = FT_Get_Char_Index(face, 'i');
    FT_UInt wide = FT_Get_Char_Index(face, 'W');
    FT_Fixed narrowAdvance = 0;  // font units
    FT_Fixed wideAdvance = 0;
    even = narrow != 0 && wide != 0 &&
           FT_Get_Advance(face, narrow, FT_LOAD_NO_SCALE, &narrowAdvance) == 0 &&
           FT_Get_Advance(face, wide, FT_LOAD_NO_SCALE, &wideAdvance) == 0 && narrowAdvance > 0 &&
           narrowAdvance == wideAdvance;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return even;
}

bool FileOf(FcPattern* match, FaceFile* file) {
  if (!FirstString(match, FC_FILE, 0, &file->path)) return false;
  file->index = 0;
  FcPatternGetInteger(match, FC_INDEX, 0, &file->index);
  return true;
}

bool IsMonospace(FcPattern* match, const FaceFile& file) {
  // A bitmap face has none of the sizes asked for; the sort still lists them.
  FcBool scalable = FcTrue;
  if (FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) return false;
  int spacing = FC_PROPORTIONAL;
  FcPatternGetInteger(match, FC_SPACING, 0, &spacing);
  return spacing == FC_MONO || HasEvenAdvances(file);
}

void AddCandidate(FcConfig* config, const char* family, const VlFont& font, Accept accept,
                  std::vector<FaceFile>* out) {
  FcPattern* request = FcPatternCreate();
  if (request == nullptr) return;
  if (family != nullptr) {
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  }
  int weight = font.weight <= 0 ? FW_NORMAL : std::min(font.weight, 1000);
  FcPatternAddInteger(request, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(request, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(request, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, request, FcMatchPattern);
  FcDefaultSubstitute(request);

  FcResult result;
  FaceFile file{std::string(), 0};
  if (accept == Accept::kMonospace) {
    // The best match may be a proportional face; the next ones may not be.
    // Untrimmed: a monospace face often covers no letter the ones before it lack.
    FcFontSet* sorted = FcFontSort(config, request, FcFalse, nullptr, &result);
    if (sorted != nullptr) {
      for (int i = 0; i < sorted->nfont && i < kMonospaceTries; ++i) {
        if (FileOf(sorted->fonts[i], &file) && IsMonospace(sorted->fonts[i], file)) {
          out->push_back(file);
          break;
        }
      }
      FcFontSetDestroy(sorted);
    }
  } else {
    FcPattern* match = FcFontMatch(config, request, &result);
    if (match != nullptr) {
      bool fits = accept == Accept::kAnything || FamilyWasRequested(request, match);
      if (fits && FileOf(match, &file)) out->push_back(file);
      FcPatternDestroy(match);
    }
  }
  FcPatternDestroy(request);
}

// Font files to try in order: the face asked for, any monospace of the same
// weight (the game's text is laid out for one), then whatever there is.
std::vector<FaceFile> FindFaces(const VlFont& font) {
  std::vector<FaceFile> faces;
  FcConfig* config = Config();
  if (config == nullptr) return faces;
  if (!font.face.empty()) AddCandidate(config, font.face.c_str(), font, Accept::kRequestedFamily, &faces);
  AddCandidate(config, "monospace", font, Accept::kMonospace, &faces);
  AddCandidate(config, nullptr, font, Accept::kAnything, &faces);
  return faces;
}

// Negative heights ask for the character (em) height, positive ones for the
// cell height, ascent plus descent, as GDI reads them.
bool SetSize(FT_Face face, int height) {
  if (height < 0) return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(-height)) == 0;
  int cell = height == 0 ? vl::internal::DefaultFont().height : height;
  int extent = face->ascender - face->descender;
  long em = cell;
  if (FT_IS_SCALABLE(face) && extent > 0) {
    em = (static_cast<long>(cell) * face->units_per_EM + extent / 2) / extent;
  }
  return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1L, em))) == 0;
}

int RoundedPixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// Glyph bits as glBitmap reads them: rows bottom-up, MSB first, byte-aligned.
std::vector<GLubyte> BitmapRows(const FT_Bitmap& bitmap) {
  int width = static_cast<int>(bitmap.width);
  int rows = static_cast<int>(bitmap.rows);
  size_t stride = static_cast<size_t>((width + 7) / 8);
  std::vector<GLubyte> bits(stride * static_cast<size_t>(rows) + 1, 0);
  int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
  for (int row = 0; row < rows; ++row) {
    // FreeType's row `row` counts from the top; a negative pitch stores bottom-up.
    int stored = bitmap.pitch >= 0 ? row : rows - 1 - row;
    const unsigned char* source = bitmap.buffer + static_cast<size_t>(stored) * pitch;
    GLubyte* target = bits.data() + static_cast<size_t>(rows - 1 - row) * stride;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
      std::copy(source, source + stride, target);
    } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      for (int x = 0; x < width; ++x) {
        if (source[x] >= 128) target[x / 8] |= static_cast<GLubyte>(0x80 >> (x % 8));
      }
    }
  }
  return bits;
}

void CompileGlyph(FT_Face face, const VlFont& font, DWORD code, GLuint list) {
  static const GLubyte kNoBits[1] = {0};
  FT_UInt index = FT_Get_Char_Index(face, vl::internal::AnsiCodePoint(code));
  int fallbackAdvance = RoundedPixels(face->size->metrics.max_advance);

  glNewList(list, GL_COMPILE);
  // Characters the face lacks still move the text on, by the missing-glyph width.
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) {
    glBitmap(0, 0, 0, 0, static_cast<GLfloat>(fallbackAdvance), 0, kNoBits);
    glEndList();
    return;
  }
  FT_GlyphSlot slot = face->glyph;
  bool synthBold = font.weight >= 600 && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
  if (synthBold) FT_GlyphSlot_Embolden(slot);
  if (font.italic && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0) FT_GlyphSlot_Oblique(slot);
  int advance = RoundedPixels(slot->advance.x);

  if (index == 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0 || slot->bitmap.rows == 0 ||
      slot->bitmap.width == 0) {
    glBitmap(0, 0, 0, 0, static_cast<GLfloat>(advance), 0, kNoBits);
  } else {
    std::vector<GLubyte> bits = BitmapRows(slot->bitmap);
    int rows = static_cast<int>(slot->bitmap.rows);
    // Origin so that the baseline sits at the raster position.
    glBitmap(static_cast<GLsizei>(slot->bitmap.width), rows,
             static_cast<GLfloat>(-slot->bitmap_left),
             static_cast<GLfloat>(rows - slot->bitmap_top), static_cast<GLfloat>(advance), 0,
             bits.data());
  }
  glEndList();
}

}  // namespace

namespace vl {
namespace internal {

bool CompileFontGlyphs(const VlFont& font, DWORD first, DWORD count, DWORD listBase) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  for (const FaceFile& file : FindFaces(font)) {
    if (FT_New_Face(library, file.path.c_str(), file.index, &face) == 0) {
      if (SetSize(face, font.height)) break;
      FT_Done_Face(face);
    }
    face = nullptr;
  }
  if (face == nullptr) {
    FT_Done_FreeType(library);
    return false;
  }

  // glBitmap copies its bits at compile time under the client's pixel-store
  // state, which must describe our tightly packed rows.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  for (DWORD i = 0; i < count; ++i) CompileGlyph(face, font, first + i, listBase + i);
  glPopClientAttrib();

  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return true;
}

std::vector<FontFile> SansSerifFontFiles() {
  std::vector<FontFile> faces;
  FcConfig* config = Config();
  if (config == nullptr) return faces;
  const VlFont normal{0, 0, FW_NORMAL, false, std::string()};
  AddCandidate(config, "sans-serif", normal, Accept::kAnything, &faces);
  return faces;
}

void ResetFontFaces() {
  // Dropping the configuration lets a test point fontconfig elsewhere.
  if (g_config != nullptr) FcConfigDestroy(g_config);
  g_config = nullptr;
}

}  // namespace internal
}  // namespace vl
