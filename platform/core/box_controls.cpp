// Answering a message box as Windows' boxes answer, and laying out its parts.
#include "box_controls.h"

#include <algorithm>

namespace vl {
namespace internal {

// ------------------------------------------------------------ answering

BoxControls::BoxControls(UINT type) {
  if ((type & MB_TYPEMASK) == MB_YESNO) {
    buttons_ = {{IDYES, "Yes", 'Y'}, {IDNO, "No", 'N'}};
  } else {
    buttons_ = {{IDOK, "OK", 'O'}};
    // A question without Cancel must be answered; a notice may be waved off.
    escapeAnswers_ = true;
  }
}

void BoxControls::MoveFocus(int step) {
  const int count = static_cast<int>(buttons_.size());
  focus_ = ((focus_ + step) % count + count) % count;
}

int BoxControls::Key(int virtKey, bool shift) {
  switch (virtKey) {
    case VK_RETURN:  // the keypad's Enter too
    case VK_SPACE:
      return buttons_[static_cast<size_t>(focus_)].answer;
    case VK_ESCAPE:
      return escapeAnswers_ ? IDOK : 0;
    case VK_TAB:
      MoveFocus(shift ? -1 : 1);
      return 0;
    case VK_LEFT:
    case VK_UP:
      MoveFocus(-1);
      return 0;
    case VK_RIGHT:
    case VK_DOWN:
      MoveFocus(1);
      return 0;
    default:
      break;
  }
  for (const BoxButton& button : buttons_) {
    if (button.mnemonic == virtKey) return button.answer;
  }
  return 0;
}

void BoxControls::MouseDown(int index) {
  pressed_ = index >= 0 && index < static_cast<int>(buttons_.size()) ? index : -1;
  if (pressed_ >= 0) focus_ = pressed_;
}

int BoxControls::MouseUp(int index) {
  const int pressed = pressed_;
  pressed_ = -1;
  return pressed >= 0 && pressed == index ? buttons_[static_cast<size_t>(pressed)].answer : 0;
}

int BoxControls::Close() const { return escapeAnswers_ ? IDOK : 0; }

// ------------------------------------------------------------ layout

namespace {

constexpr int kMargin = 24;         // around the icon and text
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;        // icon to text
constexpr int kPanelHeight = 48;    // the grey strip that holds the buttons
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 10;
constexpr int kMinWidth = 200;
constexpr int kCaptionRoom = 80;    // the title bar's buttons beside the caption

}  // namespace

BoxLayout LayOutBox(int textWidth, int textHeight, int captionWidth, bool hasIcon,
                    int buttonCount, int maxWidth, int maxHeight) {
  BoxLayout layout;
  const int iconRoom = hasIcon ? kIconSize + kIconGap : 0;
  const int buttonsWidth = buttonCount * kButtonWidth + (buttonCount - 1) * kButtonGap;
  const int leastWidth = std::max(kMinWidth, 2 * kMargin + buttonsWidth);
  layout.width = std::max({leastWidth, 2 * kMargin + iconRoom + textWidth, captionWidth + kCaptionRoom});
  layout.width = std::max(leastWidth, std::min(layout.width, maxWidth));
  // What does not fit is clipped from the text, never from the buttons.
  textWidth = std::max(0, std::min(textWidth, layout.width - 2 * kMargin - iconRoom));
  const int leastHeight = 2 * kMargin + (hasIcon ? kIconSize : 0) + kPanelHeight;
  textHeight = std::max(0, std::min(textHeight, std::max(leastHeight, maxHeight) - 2 * kMargin - kPanelHeight));
  const int bodyHeight = std::max(hasIcon ? kIconSize : 0, textHeight);
  layout.panelTop = 2 * kMargin + bodyHeight;
  layout.height = layout.panelTop + kPanelHeight;
  if (hasIcon) layout.icon = {kMargin, kMargin + (bodyHeight - kIconSize) / 2, kIconSize, kIconSize};
  layout.text = {kMargin + iconRoom, kMargin + (bodyHeight - textHeight) / 2, textWidth, textHeight};
  // Buttons side by side, centred, on the middle of the panel.
  int x = (layout.width - buttonsWidth) / 2;
  const int y = layout.panelTop + (kPanelHeight - kButtonHeight) / 2;
  for (int i = 0; i < buttonCount; ++i) {
    layout.buttons.push_back({x, y, kButtonWidth, kButtonHeight});
    x += kButtonWidth + kButtonGap;
  }
  return layout;
}

std::vector<std::string> WrapText(const std::string& text, int maxWidth,
                                  const std::function<int(unsigned char)>& advance) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    // One pass: the line's width so far, and the last space it could break at.
    size_t lineStart = start;
    int width = 0;
    size_t space = std::string::npos;
    int widthThroughSpace = 0;
    for (size_t i = start; i < stop; ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      const int w = advance(c);
      if (c == ' ' && i > lineStart) {
        space = i;
        widthThroughSpace = width + w;
      }
      width += w;
      if (width > maxWidth && space != std::string::npos) {
        lines.push_back(text.substr(lineStart, space - lineStart));
        lineStart = space + 1;
        width -= widthThroughSpace;
        space = std::string::npos;
      }
    }
    lines.push_back(text.substr(lineStart, stop - lineStart));
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

int ButtonAt(const BoxLayout& layout, int x, int y) {
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    if (layout.buttons[i].Contains(x, y)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace internal
}  // namespace vl
