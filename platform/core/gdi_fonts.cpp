// GDI fonts as Windows keeps them: CreateFontA records what was asked for,
// each DC has one selected (or its default), and wglUseFontBitmapsA hands
// the DC's font to the glyph maker (posix/font_freetype.cpp).
#include <map>
#include <set>
#include <string>

#include "platform_calls.h"
#include "platform_internal.h"

namespace {

struct FontState {
  std::set<VlFont*> fonts;
  std::map<HDC, VlFont*> selected;  // absent or null: the DC's default font
};

FontState& State() {
  static FontState state;
  return state;
}

VlFont* KnownFont(HGDIOBJ object) {
  FontState& state = State();
  auto it = state.fonts.find(static_cast<VlFont*>(object));
  return it == state.fonts.end() ? nullptr : *it;
}

void CompileEmptyLists(DWORD count, DWORD listBase) {
  for (DWORD i = 0; i < count; ++i) {
    glNewList(listBase + i, GL_COMPILE);
    glEndList();
  }
}

}  // namespace

namespace vl {
namespace internal {

// The fonts a DC starts with: Windows' default is a small system font.
const VlFont& DefaultFont() {
  static const VlFont font{16, 0, FW_NORMAL, false, std::string()};
  return font;
}

BOOL FailFontBitmaps(DWORD count, DWORD listBase) {
  // Lists left as they were could draw stale glyphs; empty ones draw nothing.
  CompileEmptyLists(count, listBase);
  return FALSE;
}

// The A calls take Windows-1252 bytes for ANSI fonts.
unsigned long AnsiCodePoint(unsigned long code) {
  static const unsigned short kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  if (code >= 0x80 && code < 0xA0) return kHigh[code - 0x80];
  return code;
}

void ResetFonts() {
  FontState& state = State();
  for (VlFont* font : state.fonts) delete font;
  state.fonts.clear();
  state.selected.clear();
  ResetFontFaces();
}

}  // namespace internal

namespace platform {

HFONT CreateFontA(int height, int width, int /*escapement*/, int /*orientation*/, int weight,
                  DWORD italic, DWORD /*underline*/, DWORD /*strikeOut*/, DWORD /*charSet*/,
                  DWORD /*outPrecision*/, DWORD /*clipPrecision*/, DWORD /*quality*/,
                  DWORD /*pitchAndFamily*/, LPCSTR faceName) {
  VlFont* font = new VlFont{height, width, weight, italic != 0,
                            faceName != nullptr ? std::string(faceName) : std::string()};
  State().fonts.insert(font);
  return font;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (dc == nullptr) return nullptr;
  VlFont* font = KnownFont(object);
  if (object != nullptr && font == nullptr) return nullptr;
  // Null stands for the DC's default font, which is what the first selection
  // hands back, so selecting it again restores the default.
  VlFont*& slot = State().selected[dc];
  VlFont* previous = slot;
  slot = font;
  return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
  VlFont* font = KnownFont(object);
  if (font == nullptr) return FALSE;
  FontState& state = State();
  // A DC still holding the font falls back to its default rather than dangle.
  for (auto& entry : state.selected) {
    if (entry.second == font) entry.second = nullptr;
  }
  state.fonts.erase(font);
  delete font;
  return TRUE;
}

BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase) {
  if (dc == nullptr) return FALSE;
  FontState& state = State();
  auto it = state.selected.find(dc);
  const VlFont* font = it != state.selected.end() && it->second != nullptr ? it->second
                                                                            : &internal::DefaultFont();
  if (internal::CompileFontGlyphs(*font, first, count, listBase)) return TRUE;
  return internal::FailFontBitmaps(count, listBase);
}

}  // namespace platform
}  // namespace vl
