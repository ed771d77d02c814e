// The platform's own message box without a display: the keys and clicks
// that answer it, box type by box type, as Windows' boxes answer; and where
// its buttons lie, which the end-to-end scripts click. Keys are pressed as
// SDL delivers them, through the SDL backend's key translation.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sdl/drawn_box.h"
#include "sdl/sdl_backend.h"
#include "win32_api.h"

namespace {

using vl::internal::BoxControls;

// An SDL key as the box reads it.
int Vk(int sdlKeycode) { return vl::internal::VirtualKeyFromSdl(sdlKeycode, SDL_SCANCODE_UNKNOWN); }

struct Press {
  int key;
  bool shift;
};

// Presses keys in order until one answers; 0 when none does.
int Answer(UINT type, const std::vector<Press>& keys) {
  BoxControls controls(type);
  for (const Press& p : keys) {
    if (int answer = controls.Key(Vk(p.key), p.shift)) return answer;
  }
  return 0;
}

TEST(DrawnBox, KeysAnswerAsWindowsBoxesDo) {
  constexpr UINT kQuestion = MB_YESNO | MB_ICONQUESTION;
  constexpr UINT kNotice = MB_OK | MB_ICONWARNING;
  const struct {
    const char* what;
    UINT type;
    std::vector<Press> keys;
    int answer;
  } cases[] = {
      {"Return takes the default, the first button", kQuestion, {{SDLK_RETURN, false}}, IDYES},
      {"keypad Enter as Return", kQuestion, {{SDLK_KP_ENTER, false}}, IDYES},
      {"Space presses the focused button", kQuestion, {{SDLK_SPACE, false}}, IDYES},
      {"y answers Yes", kQuestion, {{SDLK_y, false}}, IDYES},
      {"n answers No", kQuestion, {{SDLK_n, false}}, IDNO},
      {"Shift+N is still N", kQuestion, {{SDLK_n, true}}, IDNO},
      {"Esc does not answer a question", kQuestion, {{SDLK_ESCAPE, false}}, 0},
      {"o is no button of a question", kQuestion, {{SDLK_o, false}}, 0},
      {"Tab moves on to No", kQuestion, {{SDLK_TAB, false}, {SDLK_RETURN, false}}, IDNO},
      {"Tab twice comes round to Yes", kQuestion,
       {{SDLK_TAB, false}, {SDLK_TAB, false}, {SDLK_RETURN, false}}, IDYES},
      {"Shift+Tab goes back, round to No", kQuestion, {{SDLK_TAB, true}, {SDLK_RETURN, false}}, IDNO},
      {"Right moves on", kQuestion, {{SDLK_RIGHT, false}, {SDLK_SPACE, false}}, IDNO},
      {"Down moves on", kQuestion, {{SDLK_DOWN, false}, {SDLK_RETURN, false}}, IDNO},
      {"Left goes back, round to No", kQuestion, {{SDLK_LEFT, false}, {SDLK_RETURN, false}}, IDNO},
      {"Up goes back", kQuestion, {{SDLK_RIGHT, false}, {SDLK_UP, false}, {SDLK_RETURN, false}}, IDYES},
      {"a mnemonic ignores the focus", kQuestion, {{SDLK_TAB, false}, {SDLK_y, false}}, IDYES},
      {"other keys do nothing", kQuestion, {{SDLK_a, false}, {SDLK_F1, false}}, 0},
      {"Return answers a notice", kNotice, {{SDLK_RETURN, false}}, IDOK},
      {"Esc answers a notice", kNotice, {{SDLK_ESCAPE, false}}, IDOK},
      {"o answers a notice", kNotice, {{SDLK_o, false}}, IDOK},
      {"Space answers a notice", kNotice, {{SDLK_SPACE, false}}, IDOK},
      {"y and n are no buttons of a notice", kNotice, {{SDLK_y, false}, {SDLK_n, false}}, 0},
      {"Tab stays on the one button", kNotice, {{SDLK_TAB, false}, {SDLK_RETURN, false}}, IDOK},
      {"a box without an icon is a notice too", MB_OK, {{SDLK_ESCAPE, false}}, IDOK},
  };
  for (const auto& c : cases) EXPECT_EQ(Answer(c.type, c.keys), c.answer) << c.what;
}

TEST(DrawnBox, ButtonsAndTheCloseButtonFollowTheBoxType) {
  BoxControls question(MB_YESNO | MB_ICONQUESTION);
  ASSERT_EQ(question.Buttons().size(), 2u);
  EXPECT_EQ(std::string(question.Buttons()[0].label), "Yes");
  EXPECT_EQ(std::string(question.Buttons()[1].label), "No");
  // Windows greys the close button of a box without Cancel.
  EXPECT_EQ(question.Close(), 0);
  BoxControls notice(MB_OK | MB_ICONERROR);
  ASSERT_EQ(notice.Buttons().size(), 1u);
  EXPECT_EQ(std::string(notice.Buttons()[0].label), "OK");
  EXPECT_EQ(notice.Close(), IDOK);
}

TEST(DrawnBox, AClickAnswersWhenItGoesDownAndUpOnTheSameButton) {
  const struct {
    const char* what;
    int down, up;
    int answer;
  } cases[] = {
      {"on Yes", 0, 0, IDYES},
      {"on No", 1, 1, IDNO},
      {"down on Yes, up on No", 0, 1, 0},
      {"down on Yes, up beside the buttons", 0, -1, 0},
      {"down beside, up on No", -1, 1, 0},
  };
  for (const auto& c : cases) {
    BoxControls controls(MB_YESNO);
    controls.MouseDown(c.down);
    EXPECT_EQ(controls.MouseUp(c.up), c.answer) << c.what;
    EXPECT_EQ(controls.Pressed(), -1) << c.what;
  }
  // The pressed button takes the focus, so Return after a click let go
  // elsewhere presses it.
  BoxControls controls(MB_YESNO);
  controls.MouseDown(1);
  EXPECT_EQ(controls.MouseUp(-1), 0);
  EXPECT_EQ(controls.Key(Vk(SDLK_RETURN), false), IDNO);
}

// The end-to-end scripts click a box's buttons by these offsets from its
// size: centred side by side, 90 pixels apart, 28 above the bottom edge.
TEST(DrawnBox, ButtonsSitCentredOnTheBottomRow) {
  for (int buttons : {1, 2}) {
    for (int textWidth : {10, 120, 480}) {
      const vl::internal::BoxLayout layout =
          vl::internal::LayOutBox(textWidth, 15, 90, true, buttons);
      ASSERT_EQ(layout.buttons.size(), static_cast<size_t>(buttons));
      for (int i = 0; i < buttons; ++i) {
        const vl::internal::BoxRect& b = layout.buttons[static_cast<size_t>(i)];
        const int centreX = layout.width / 2 + (buttons == 1 ? 0 : (i == 0 ? -45 : 45));
        EXPECT_EQ(vl::internal::ButtonAt(layout, centreX, layout.height - 28), i)
            << buttons << " buttons, text " << textWidth;
        EXPECT_GE(b.y, layout.panelTop);
      }
      // The text and icon stay clear of each other and of the button panel.
      EXPECT_GE(layout.text.x, layout.icon.x + layout.icon.width);
      EXPECT_LE(layout.text.x + layout.text.width, layout.width);
      EXPECT_LE(layout.text.y + layout.text.height, layout.panelTop);
      EXPECT_EQ(vl::internal::ButtonAt(layout, layout.text.x, layout.text.y), -1);
    }
  }
}

// Wrapping with every character 10 pixels wide and lines of at most 50.
TEST(DrawnBox, TextWrapsAtTheLastSpaceThatFits) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"short", {"short"}},
      {"aaaa bbbb cc", {"aaaa", "bbbb", "cc"}},
      {"aa bb cc dd", {"aa bb", "cc dd"}},
      {"aaaaa bbbbb", {"aaaaa", "bbbbb"}},        // exactly full lines
      {"aaaaaaaaaa bb cc", {"aaaaaaaaaa", "bb cc"}},  // a long word stays whole
      {"aa bbbbbbbbbb cc", {"aa", "bbbbbbbbbb", "cc"}},
      {"one\r\ntwo\n\nthree", {"one", "two", "", "three"}},
      {"aaaa bbbb\ncc dd", {"aaaa", "bbbb", "cc dd"}},
  };
  const auto tenPixels = [](unsigned char) { return 10; };
  for (const Case& c : cases) {
    EXPECT_EQ(vl::internal::WrapText(c.text, 50, tenPixels), c.lines) << c.text;
  }
}

// 4,000 characters once took 41 s: every character must be measured once.
TEST(DrawnBox, ALongTextIsMeasuredOncePerCharacter) {
  std::string text;
  while (text.size() < 200000) text += "word wordy w ";
  text += std::string(5000, 'x') + "\n" + std::string(5000, ' ');
  long calls = 0;
  const std::vector<std::string> lines =
      vl::internal::WrapText(text, 480, [&calls](unsigned char) { return ++calls, 7; });
  EXPECT_LE(calls, static_cast<long>(text.size()));
  EXPECT_GT(lines.size(), 2000u);
  for (size_t i = 0; i < 2000; ++i) EXPECT_LE(lines[i].size() * 7, 480u) << i;
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(5000, 'x')), lines.end());
}

// 500 lines once made a box 7,110 pixels tall with its button off screen.
TEST(DrawnBox, ABoxTallerOrWiderThanTheScreenKeepsItsButtonsOnIt) {
  for (int buttons : {1, 2}) {
    for (bool icon : {false, true}) {
      const vl::internal::BoxLayout layout =
          vl::internal::LayOutBox(3000, 500 * 14, 90, icon, buttons, 1008, 720);
      EXPECT_LE(layout.width, 1008);
      EXPECT_LE(layout.height, 720);
      EXPECT_GT(layout.text.height, 500);  // the room is used, not given up
      EXPECT_LE(layout.text.y + layout.text.height, layout.panelTop);
      EXPECT_LE(layout.text.x + layout.text.width, layout.width);
      for (const vl::internal::BoxRect& b : layout.buttons) {
        EXPECT_GE(b.y, layout.panelTop);
        EXPECT_LE(b.x + b.width, layout.width);
        EXPECT_LE(b.y + b.height, layout.height);
      }
      // A small screen still leaves room for the buttons and the icon.
      const vl::internal::BoxLayout tiny =
          vl::internal::LayOutBox(3000, 7000, 90, icon, buttons, 100, 60);
      EXPECT_GE(tiny.panelTop, tiny.icon.y + tiny.icon.height);
      EXPECT_EQ(vl::internal::ButtonAt(tiny, tiny.buttons[0].x, tiny.buttons[0].y), 0);
    }
  }
}

}  // namespace
