// The platform's own message box: an SDL window centred on the screen as it
// is created, painted in software with FreeType text, answered by the keys
// and clicks Windows' boxes take (core/box_controls.cpp). It runs its own
// event loop while it is up.
#include "drawn_box.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform_internal.h"
#include "sdl_backend.h"

namespace vl {
namespace internal {

// ------------------------------------------------------------ painting

namespace {

constexpr int kTextPixels = 12;    // em height of the box's text, as Windows' 9 points
constexpr int kSymbolPixels = 22;  // the mark inside an icon
constexpr int kMaxTextWidth = 480;  // longer lines wrap at a space
constexpr int kFrameRoom = 16;   // a window manager's borders, both sides
constexpr int kTitleRoom = 48;   // its title bar and bottom border

struct Colour {
  uint8_t r, g, b;
};
constexpr Colour kBody{255, 255, 255};
constexpr Colour kPanel{240, 240, 240};
constexpr Colour kInk{0, 0, 0};
constexpr Colour kButtonFace{225, 225, 225};
constexpr Colour kButtonEdge{173, 173, 173};
constexpr Colour kFocusEdge{0, 120, 215};
constexpr Colour kPressedFace{204, 228, 247};
constexpr Colour kWhite{255, 255, 255};

// The box's pixels, painted here and copied to the window in one go.
class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t* Pixels() { return pixels_.data(); }

  // Mixes `colour` in at (x, y) with coverage 0..1.
  void Blend(int x, int y, Colour colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
    coverage = std::min(coverage, 1.0f);
    uint32_t& pixel = pixels_[static_cast<size_t>(y) * width_ + x];
    auto mix = [coverage](uint32_t old, uint8_t add) {
      return static_cast<uint32_t>(std::lround(old * (1.0f - coverage) + add * coverage));
    };
    pixel = 0xFF000000u | mix((pixel >> 16) & 0xFF, colour.r) << 16 |
            mix((pixel >> 8) & 0xFF, colour.g) << 8 | mix(pixel & 0xFF, colour.b);
  }
  void Fill(const BoxRect& r, Colour colour) {
    for (int y = r.y; y < r.y + r.height; ++y) {
      for (int x = r.x; x < r.x + r.width; ++x) Blend(x, y, colour, 1.0f);
    }
  }
  void Frame(const BoxRect& r, Colour colour) {
    Fill({r.x, r.y, r.width, 1}, colour);
    Fill({r.x, r.y + r.height - 1, r.width, 1}, colour);
    Fill({r.x, r.y, 1, r.height}, colour);
    Fill({r.x + r.width - 1, r.y, 1, r.height}, colour);
  }

 private:
  int width_, height_;
  std::vector<uint32_t> pixels_;
};

// A FreeType face at one size; empty when no font could be opened.
class TextFace {
 public:
  explicit TextFace(int pixels) {
    if (FT_Init_FreeType(&library_) != 0) return;
    for (const FontFile& file : SansSerifFontFiles()) {
      if (FT_New_Face(library_, file.path.c_str(), file.index, &face_) == 0) {
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) == 0) break;
        FT_Done_Face(face_);
      }
      face_ = nullptr;
    }
  }
  ~TextFace() {
    if (face_ != nullptr) FT_Done_Face(face_);
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }
  TextFace(const TextFace&) = delete;
  TextFace& operator=(const TextFace&) = delete;

  bool Ready() const { return face_ != nullptr; }
  int LineHeight() const { return static_cast<int>(face_->size->metrics.height >> 6); }
  int Ascent() const { return static_cast<int>(face_->size->metrics.ascender >> 6); }

  // A character's advance in pixels, loaded once: a long text is measured
  // with a table, not a glyph load per character.
  int Advance(unsigned char c) {
    if (advances_[c] < 0) {
      advances_[c] = FT_Load_Char(face_, AnsiCodePoint(c), FT_LOAD_DEFAULT) == 0
                         ? static_cast<int>((face_->glyph->advance.x + 32) >> 6)
                         : 0;
    }
    return advances_[c];
  }

  int Width(const std::string& text) {
    int width = 0;
    for (unsigned char c : text) width += Advance(c);
    return width;
  }

  // Draws `text` with its baseline at y.
  void Draw(Canvas* canvas, const std::string& text, int x, int baseline, Colour colour) {
    for (unsigned char c : text) {
      if (FT_Load_Char(face_, AnsiCodePoint(c), FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot slot = face_->glyph;
      const FT_Bitmap& bitmap = slot->bitmap;
      if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        for (unsigned row = 0; row < bitmap.rows; ++row) {
          const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
          for (unsigned col = 0; col < bitmap.width; ++col) {
            canvas->Blend(x + slot->bitmap_left + static_cast<int>(col),
                          baseline - slot->bitmap_top + static_cast<int>(row), colour,
                          line[col] / 255.0f);
          }
        }
      }
      x += static_cast<int>((slot->advance.x + 32) >> 6);
    }
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  std::array<int, 256> advances_ = MakeUnknownAdvances();

  static std::array<int, 256> MakeUnknownAdvances() {
    std::array<int, 256> a;
    a.fill(-1);
    return a;
  }
};

// Coverage of a pixel by a disc, for smooth edges.
float DiscCoverage(float x, float y, float cx, float cy, float radius) {
  return std::clamp(radius + 0.5f - std::hypot(x - cx, y - cy), 0.0f, 1.0f);
}

// Windows' marks: a red disc with a cross, a yellow triangle with "!", a
// blue disc with "?" or "i".
void DrawIcon(Canvas* canvas, TextFace* symbols, const BoxRect& r, UINT type) {
  const UINT icon = type & MB_ICONMASK;
  const float cx = r.x + r.width / 2.0f, cy = r.y + r.height / 2.0f;
  const float radius = r.width / 2.0f - 1.0f;
  const char* mark = nullptr;
  Colour markColour = kWhite;
  if (icon == MB_ICONWARNING) {
    const Colour yellow{255, 185, 0};
    for (int y = r.y; y < r.y + r.height; ++y) {
      for (int x = r.x; x < r.x + r.width; ++x) {
        // Inside the triangle with apex at top centre: distance to its edges.
        const float px = x + 0.5f - cx, py = y + 0.5f - r.y;
        const float slope = r.height / (r.width / 2.0f);
        const float toSide = (py - slope * std::fabs(px)) / std::hypot(1.0f, slope);
        const float toBase = r.height - 1.0f - py;
        canvas->Blend(x, y, yellow, std::clamp(std::min(toSide, toBase) + 0.5f, 0.0f, 1.0f));
      }
    }
    mark = "!";
    markColour = kInk;
  } else if (icon == MB_ICONERROR || icon == MB_ICONQUESTION || icon == MB_ICONINFORMATION) {
    const Colour disc = icon == MB_ICONERROR ? Colour{232, 17, 35} : Colour{0, 99, 177};
    for (int y = r.y; y < r.y + r.height; ++y) {
      for (int x = r.x; x < r.x + r.width; ++x) {
        canvas->Blend(x, y, disc, DiscCoverage(x + 0.5f, y + 0.5f, cx, cy, radius));
      }
    }
    if (icon == MB_ICONERROR) {
      // Two strokes, 3 pixels wide, corner to corner across the disc.
      const float reach = radius * 0.45f;
      for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
          const float px = x + 0.5f - cx, py = y + 0.5f - cy;
          if (std::fabs(px) > reach + 1.0f || std::fabs(py) > reach + 1.0f) continue;
          const float toStroke = std::min(std::fabs(px - py), std::fabs(px + py)) / std::sqrt(2.0f);
          canvas->Blend(x, y, kWhite, std::clamp(2.0f - toStroke, 0.0f, 1.0f));
        }
      }
    } else {
      mark = icon == MB_ICONQUESTION ? "?" : "i";
    }
  }
  if (mark != nullptr && symbols->Ready()) {
    const int width = symbols->Width(mark);
    const int baseline = r.y + (r.height + symbols->Ascent()) / 2 - (icon == MB_ICONWARNING ? 0 : 2);
    symbols->Draw(canvas, mark, r.x + (r.width - width) / 2, baseline + (icon == MB_ICONWARNING ? 3 : 0),
                  markColour);
  }
}

void DrawButton(Canvas* canvas, TextFace* face, const BoxRect& r, const BoxButton& button,
                bool focused, bool pressed) {
  canvas->Fill(r, pressed ? kPressedFace : kButtonFace);
  canvas->Frame(r, focused ? kFocusEdge : kButtonEdge);
  if (focused) {
    // Windows marks the focused button with a second edge inside the first.
    canvas->Frame({r.x + 1, r.y + 1, r.width - 2, r.height - 2}, kFocusEdge);
  }
  const std::string label = button.label;
  const int baseline = r.y + (r.height + face->Ascent()) / 2 - 1;
  face->Draw(canvas, label, r.x + (r.width - face->Width(label)) / 2, baseline, kInk);
}

struct Box {
  UINT type;
  std::vector<std::string> lines;
  BoxLayout layout;
};

void Paint(Canvas* canvas, TextFace* face, TextFace* symbols, const Box& box,
           const BoxControls& controls) {
  const BoxLayout& layout = box.layout;
  canvas->Fill({0, 0, layout.width, layout.panelTop}, kBody);
  canvas->Fill({0, layout.panelTop, layout.width, layout.height - layout.panelTop}, kPanel);
  if (layout.icon.width > 0) DrawIcon(canvas, symbols, layout.icon, box.type);
  // Only the whole lines the text area holds: a clipped text stops there.
  int top = layout.text.y;
  for (const std::string& line : box.lines) {
    if (top + face->LineHeight() > layout.text.y + layout.text.height) break;
    face->Draw(canvas, line, layout.text.x, top + face->Ascent(), kInk);
    top += face->LineHeight();
  }
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    DrawButton(canvas, face, layout.buttons[i], controls.Buttons()[i],
               static_cast<int>(i) == controls.Focus(), static_cast<int>(i) == controls.Pressed());
  }
}

bool Present(SDL_Window* window, Canvas* canvas) {
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (target == nullptr) return false;
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      canvas->Pixels(), canvas->Width(), canvas->Height(), 32, canvas->Width() * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (source == nullptr) return false;
  const bool ok = SDL_BlitSurface(source, nullptr, target, nullptr) == 0 &&
                  SDL_UpdateWindowSurface(window) == 0;
  SDL_FreeSurface(source);
  return ok;
}

// SDL takes window titles in UTF-8; the A calls pass Windows-1252.
std::string Utf8FromAnsi(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    const unsigned long code = AnsiCodePoint(c);
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

bool IsBoxEvent(const SDL_Event& e, Uint32 box) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      return e.window.windowID == box;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return e.key.windowID == box;
    case SDL_TEXTINPUT:
      return e.text.windowID == box;
    case SDL_MOUSEMOTION:
      return e.motion.windowID == box;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID == box;
    case SDL_MOUSEWHEEL:
      return e.wheel.windowID == box;
    default:
      return false;
  }
}

}  // namespace

int ShowDrawnBox(SDL_Window* owner, const char* text, const char* caption, UINT type) {
  if (!VideoReady()) return -1;
  TextFace face(kTextPixels);
  TextFace symbols(kSymbolPixels);
  if (!face.Ready()) return -1;

  Box box{type, WrapText(text, kMaxTextWidth, [&face](unsigned char c) { return face.Advance(c); }), {}};
  int textWidth = 0;
  for (const std::string& line : box.lines) textWidth = std::max(textWidth, face.Width(line));
  const int textHeight = static_cast<int>(box.lines.size()) * face.LineHeight();
  BoxControls controls(type);
  const bool hasIcon = (type & MB_ICONMASK) != 0;
  // The screen's room, less a window manager's frame and title bar.
  SDL_Rect screen{0, 0, 1 << 30, 1 << 30};
  if (SDL_GetDisplayUsableBounds(0, &screen) != 0) screen = {0, 0, 1 << 30, 1 << 30};
  box.layout = LayOutBox(textWidth, textHeight, face.Width(caption), hasIcon,
                         static_cast<int>(controls.Buttons().size()), screen.w - kFrameRoom,
                         screen.h - kTitleRoom);

  // Painted in software: an accelerated window surface would make a GL
  // context of SDL's current in place of the game's.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* focusBefore = SDL_GetKeyboardFocus();
  // Centred as it is created, where Windows shows its boxes; where a click on
  // its button leaves the pointer is where mouse look's next reading starts.
  SDL_Window* window = SDL_CreateWindow(
      Utf8FromAnsi(caption).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
      box.layout.width, box.layout.height, SDL_WINDOW_HIDDEN);
  if (window == nullptr) return -1;
  if (owner != nullptr) SDL_SetWindowModalFor(window, owner);
  const Uint32 id = SDL_GetWindowID(window);

  Canvas canvas(box.layout.width, box.layout.height);
  Paint(&canvas, &face, &symbols, box, controls);
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
  // The pointer is needed here even where the game hides it.
  const int cursorShown = SDL_ShowCursor(SDL_QUERY);
  const SDL_bool relative = SDL_GetRelativeMouseMode();
  SDL_SetRelativeMouseMode(SDL_FALSE);
  SDL_ShowCursor(SDL_ENABLE);

  // Events of other windows wait until the box is answered, as they would
  // in the queue while Windows' box runs its own loop.
  std::vector<SDL_Event> later;
  int answer = Present(window, &canvas) ? 0 : -1;
  while (answer == 0) {
    SDL_Event e;
    // Woken often enough that a quit signal ends the game within a second.
    const bool got = SDL_WaitEventTimeout(&e, 50) != 0;
    EndIfQuitSignal();
    if (!got) continue;
    if (!IsBoxEvent(e, id)) {
      later.push_back(e);
      continue;
    }
    const int focus = controls.Focus(), pressed = controls.Pressed();
    switch (e.type) {
      case SDL_KEYDOWN:
        answer = controls.Key(VirtualKeyFromSdl(e.key.keysym.sym, SDL_SCANCODE_UNKNOWN),
                              (e.key.keysym.mod & KMOD_SHIFT) != 0);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          controls.MouseDown(ButtonAt(box.layout, e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          answer = controls.MouseUp(ButtonAt(box.layout, e.button.x, e.button.y));
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) answer = controls.Close();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) Present(window, &canvas);
        break;
      default:
        break;
    }
    if (answer == 0 && (controls.Focus() != focus || controls.Pressed() != pressed)) {
      Paint(&canvas, &face, &symbols, box, controls);
      Present(window, &canvas);
    }
  }

  SDL_DestroyWindow(window);
  SDL_ShowCursor(cursorShown);
  SDL_SetRelativeMouseMode(relative);
  for (SDL_Event& e : later) SDL_PushEvent(&e);
  // Windows hands activation back to the box's owner, or with none to the
  // window that was active. SDL's own idea of the focus is no guide: it
  // lags until events are read, and a box shown right after a window was
  // focused (the game's texture boxes) found none and left the keyboard
  // nowhere on a display without a window manager.
  SDL_Window* back = owner != nullptr ? owner : focusBefore;
  if (owner == nullptr) {
    WindowRecord* focused = FindWindow(FocusedWindow());
    if (focused != nullptr && SdlWindowOf(*focused) != nullptr && focused->visible) back = SdlWindowOf(*focused);
  }
  if (back != nullptr) {
    SDL_RaiseWindow(back);
    SDL_SetWindowInputFocus(back);
  }
  return answer;
}

int ShowSdlBox(HWND owner, const char* text, const char* caption, UINT type) {
  WindowRecord* w = FindWindow(owner);
  return ShowDrawnBox(w != nullptr ? SdlWindowOf(*w) : nullptr, text, caption, type);
}

}  // namespace internal
}  // namespace vl
