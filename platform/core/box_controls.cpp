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
                    int buttonCount) {
  BoxLayout layout;
  const int iconRoom = hasIcon ? kIconSize + kIconGap : 0;
  const int buttonsWidth = buttonCount * kButtonWidth + (buttonCount - 1) * kButtonGap;
  layout.width = std::max({kMinWidth, 2 * kMargin + iconRoom + textWidth,
                           2 * kMargin + buttonsWidth, captionWidth + kCaptionRoom});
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

int ButtonAt(const BoxLayout& layout, int x, int y) {
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    if (layout.buttons[i].Contains(x, y)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace internal
}  // namespace vl
