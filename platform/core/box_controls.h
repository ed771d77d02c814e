// A message box as Windows answers it, whatever draws it: which buttons a
// box has, the keys and clicks that answer it, and where its parts lie.
#ifndef VELLAMOR_PLATFORM_BOX_CONTROLS_H
#define VELLAMOR_PLATFORM_BOX_CONTROLS_H

#include <functional>
#include <string>
#include <vector>

#include "win32_api.h"

namespace vl {
namespace internal {

struct BoxButton {
  int answer;         // IDOK, IDYES or IDNO
  const char* label;  // as Windows labels it
  int mnemonic;       // virtual key of the letter that presses it
};

// A box's buttons and which of them has the focus; turns keys and clicks
// into answers. Needs no display.
class BoxControls {
 public:
  explicit BoxControls(UINT type);

  const std::vector<BoxButton>& Buttons() const { return buttons_; }
  int Focus() const { return focus_; }     // index into Buttons()
  int Pressed() const { return pressed_; }  // button held down by the mouse, or -1

  // The answer a key press (a virtual key) gives, or 0 when it only moves
  // the focus or is not taken. `shift` turns Tab backwards.
  int Key(int virtKey, bool shift);
  // The left button went down or up over button `index` (-1: over none).
  // A click answers when it goes down and up on the same button.
  void MouseDown(int index);
  int MouseUp(int index);
  // The window's close button: taken only where Esc is.
  int Close() const;

 private:
  void MoveFocus(int step);

  std::vector<BoxButton> buttons_;
  int focus_ = 0;
  int pressed_ = -1;
  bool escapeAnswers_ = false;
};

struct BoxRect {
  int x, y, width, height;  // pixels, from the box's top-left corner
  bool Contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

// Where a box's parts lie, from the size of its text block in pixels.
struct BoxLayout {
  int width = 0, height = 0;  // the whole client area
  BoxRect icon{0, 0, 0, 0};   // empty without an icon
  BoxRect text{0, 0, 0, 0};
  int panelTop = 0;  // the button panel runs from here to the bottom
  std::vector<BoxRect> buttons;
};
// A box taller or wider than `maxWidth` by `maxHeight` (the screen's room)
// clips its text area, as Windows does, so its buttons stay on screen.
BoxLayout LayOutBox(int textWidth, int textHeight, int captionWidth, bool hasIcon, int buttonCount,
                    int maxWidth = 1 << 30, int maxHeight = 1 << 30);
int ButtonAt(const BoxLayout& layout, int x, int y);  // index, or -1

// The text's lines: its own line breaks, and a break at the last space that
// keeps a line within `maxWidth` pixels; a word longer than that stays whole.
// `advance` gives a character's width in pixels and is asked once for each
// character, so a long text costs no more than its length.
std::vector<std::string> WrapText(const std::string& text, int maxWidth,
                                  const std::function<int(unsigned char)>& advance);

}  // namespace internal
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_BOX_CONTROLS_H
