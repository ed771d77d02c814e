// Message boxes answered from the keyboard, as a player answers the start
// question and the error boxes: the default button on Return, the buttons'
// letters, Tab and the arrows between buttons, and Esc only where a box
// has a button that means "dismissed". And the window a box was shown over
// gets the keyboard back when it closes.
#include <string>
#include <thread>
#include <vector>

#include "contract.h"
#include "driver.h"
#include "test_window.h"

namespace {

struct BoxCase {
  const char* name;
  UINT type;
  std::vector<int> keys;
  int answer;
  // Where Wine departs from Windows, what Wine answers instead (0: the same).
  int wineAnswer;
};

// Shows a box titled `caption` while a second thread, like a user, waits for
// it, presses the keys, and presses Return until it is gone should the keys
// not have answered it (so a wrong answer fails the case instead of hanging).
int AnswerBox(const std::string& caption, UINT type, const std::vector<int>& keys,
              HWND owner = nullptr, bool drain = true) {
  std::thread user([&caption, &keys] {
    if (!contract::FocusWindowTitled(caption.c_str(), 10000)) return;
    contract::SleepMs(300);
    // A key pressed after the box has gone would reach the next box.
    for (int vk : keys) {
      if (!contract::WindowTitledExists(caption.c_str())) break;
      contract::PressKey(vk);
      contract::SleepMs(150);
    }
    for (int tries = 0; tries < 40 && contract::WindowTitledExists(caption.c_str()); ++tries) {
      contract::SleepMs(100);
      if (tries % 10 == 9) {
        contract::FocusWindowTitled(caption.c_str(), 1000);
        contract::PressKey(VK_RETURN);
      }
    }
  });
  // Keys left over from an earlier box must not answer this one.
  MSG stale;
  while (drain && PeekMessageA(&stale, nullptr, 0, 0, PM_REMOVE)) {
  }
  const int answer = MessageBoxA(owner, "Contract question", caption.c_str(), type);
  user.join();
  return answer;
}

void CheckBoxes(const std::vector<BoxCase>& cases) {
  // Every box has a caption of its own, so no box is taken for another.
  static int n = 0;
  for (const BoxCase& c : cases) {
    contract::Row row(c.name);
    const std::string caption = "Contract box " + std::to_string(++n);
    const int expected = contract::UnderWine() && c.wineAnswer != 0 ? c.wineAnswer : c.answer;
    EXPECT_EQ(AnswerBox(caption, c.type, c.keys), expected);
  }
}

}  // namespace

CONTRACT_CASE(MessageBoxesAnswerReturnAndEsc) {
  CheckBoxes({
      {"OK by Return", MB_OK | MB_ICONWARNING, {VK_RETURN}, IDOK, 0},
      {"OK by Space", MB_OK | MB_ICONINFORMATION, {VK_SPACE}, IDOK, 0},
      {"Yes by Return", MB_YESNO | MB_ICONQUESTION, {VK_RETURN}, IDYES, 0},
      // Windows answers Esc with OK where OK is the only button, and ignores
      // it in a Yes/No box, which has no Cancel: the box waits on. Wine's
      // boxes take Esc as Cancel in both.
      {"OK by Esc", MB_OK | MB_ICONERROR, {VK_ESCAPE}, IDOK, IDCANCEL},
      {"Esc ignored", MB_YESNO | MB_ICONQUESTION, {VK_ESCAPE, VK_RETURN}, IDYES, IDCANCEL},
  });
}

CONTRACT_CASE(MessageBoxesAnswerTheButtonLetters) {
  CheckBoxes({
      // From No, so that a Y that does nothing cannot pass as Return's Yes.
      {"Y", MB_YESNO | MB_ICONQUESTION, {VK_TAB, 'Y'}, IDYES, 0},
      {"N", MB_YESNO | MB_ICONWARNING, {'N'}, IDNO, 0},
  });
}

CONTRACT_CASE(MessageBoxesMoveBetweenButtons) {
  CheckBoxes({
      {"Tab to No", MB_YESNO | MB_ICONQUESTION, {VK_TAB, VK_RETURN}, IDNO, 0},
      {"Tab around", MB_YESNO | MB_ICONQUESTION, {VK_TAB, VK_TAB, VK_RETURN}, IDYES, 0},
      {"Right to No", MB_YESNO | MB_ICONQUESTION, {VK_RIGHT, VK_RETURN}, IDNO, 0},
      {"Right, Left", MB_YESNO | MB_ICONQUESTION, {VK_RIGHT, VK_LEFT, VK_RETURN}, IDYES, 0},
      {"Tab, Space", MB_YESNO | MB_ICONQUESTION, {VK_TAB, VK_SPACE}, IDNO, 0},
  });
}

// The game answers its texture boxes and goes on reading keys in its own
// window: once a box has closed, the window it was shown over is active
// again and the next key reaches it, whether the box named it as its owner
// or had none.
CONTRACT_CASE(AClosedBoxGivesItsWindowTheKeyboardBack) {
  ASSERT_TRUE(contract::RegisterTestClass() != 0);
  struct Row {
    const char* name;
    bool owned;
    // The game's texture boxes come while its window is being made: shown,
    // foreground and focused, with no message handled since.
    bool pumped;
  } rows[] = {
      {"owned box", true, true},
      {"box without an owner", false, true},
      {"box right after the window was focused", false, false},
  };
  for (const Row& r : rows) {
    contract::Row row(r.name);
    const bool owned = r.owned;
    HWND wnd = contract::CreateTestWindow("Contract owner", WS_OVERLAPPEDWINDOW,
                                          WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, 320, 240);
    ASSERT_TRUE(wnd != nullptr);
    if (r.pumped) {
      EXPECT_TRUE(contract::ShowAndActivate(wnd));
    } else {
      ShowWindow(wnd, SW_SHOW);
      SetForegroundWindow(wnd);
      SetFocus(wnd);
    }
    contract::Seen().clear();
    static int n = 0;
    const std::string caption = "Contract owner box " + std::to_string(++n);
    EXPECT_EQ(AnswerBox(caption, MB_OK | MB_ICONWARNING, {VK_RETURN}, owned ? wnd : nullptr,
                        r.pumped),
              IDOK);
    // Activation comes back as the window's own WM_ACTIVATE, not minimised.
    const bool active = contract::PumpUntil(
        [] {
          const contract::SeenMessage* last = nullptr;
          for (const contract::SeenMessage& m : contract::Seen()) {
            if (m.message == WM_ACTIVATE) last = &m;
          }
          return last != nullptr && LOWORD(last->wParam) != WA_INACTIVE &&
                 HIWORD(last->wParam) == 0;
        },
        3000);
    EXPECT_TRUE(active);
    EXPECT_TRUE(GetFocus() == wnd);
    // The keyboard: a key pressed now arrives in this window's procedure.
    contract::Seen().clear();
    contract::PressKey('K');
    EXPECT_TRUE(contract::PumpUntil(
        [] {
          for (const contract::SeenMessage& m : contract::Seen()) {
            if (m.message == WM_KEYDOWN && m.wParam == 'K') return true;
          }
          return false;
        },
        3000));
    DestroyWindow(wnd);
  }
  UnregisterClassA(contract::kTestClass, GetModuleHandleA(nullptr));
}
