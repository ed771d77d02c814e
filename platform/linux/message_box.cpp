// Modal message boxes. Answers come from the test script first, then from
// stderr mode (or no display), then from a real SDL box; a box SDL cannot
// show is printed instead, with the answer a dismissed box would give.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "layer_internal.h"
#include "test_controls.h"

namespace vl {
namespace {

std::deque<int> g_scripted;
std::vector<MessageBoxRecord> g_boxLog;
bool g_toStderr = false;

bool IsYesNo(UINT type) { return (type & MB_TYPEMASK) == MB_YESNO; }

int DefaultAnswer(UINT type) { return IsYesNo(type) ? IDNO : IDOK; }

int PrintBox(const char* text, const char* caption, UINT type) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
  return DefaultAnswer(type);
}

bool IsPlainAscii(const char* s) {
  for (; *s != '\0'; ++s) {
    if (static_cast<unsigned char>(*s) > 0x7E) return false;
  }
  return true;
}

Uint32 IconFlag(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
      return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING:
      return SDL_MESSAGEBOX_WARNING;
    case MB_ICONQUESTION:
    case MB_ICONINFORMATION:
      return SDL_MESSAGEBOX_INFORMATION;
    default:
      return 0;
  }
}

// -1 when SDL could not show the box.
int ShowSdlBox(HWND owner, const char* text, const char* caption, UINT type) {
  if (!internal::VideoReady()) return -1;
  const SDL_MessageBoxButtonData okButtons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"},
  };
  // As on Windows, a question without a Cancel button ignores Esc: the
  // user must choose.
  const SDL_MessageBoxButtonData yesNoButtons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
      {0, IDNO, "No"},
  };
  SDL_MessageBoxData data{};
  data.flags = IconFlag(type);
  internal::WindowRecord* w = internal::FindWindow(owner);
  data.window = w != nullptr ? w->sdl : nullptr;
  data.title = caption;
  data.message = text;
  if (IsYesNo(type)) {
    data.numbuttons = 2;
    data.buttons = yesNoButtons;
  } else {
    data.numbuttons = 1;
    data.buttons = okButtons;
  }
  int pressed = -1;
  int shown;
  if (IsPlainAscii(caption) && IsPlainAscii(text)) {
    // SDL's X11 box switches to the environment's locale while it runs; in a
    // UTF-8 locale it labels its title in that locale's encoding, which
    // window tools such as xdotool cannot read. Plain text loses nothing in C.
    std::string savedLcAll;
    const char* lcAll = std::getenv("LC_ALL");
    bool hadLcAll = lcAll != nullptr;
    if (hadLcAll) savedLcAll = lcAll;
    setenv("LC_ALL", "C", 1);
    shown = SDL_ShowMessageBox(&data, &pressed);
    if (hadLcAll) {
      setenv("LC_ALL", savedLcAll.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  } else {
    shown = SDL_ShowMessageBox(&data, &pressed);
  }
  if (shown != 0) return -1;
  // Closed without a button: the answer of a dismissed box.
  return pressed < 0 ? DefaultAnswer(type) : pressed;
}

}  // namespace

namespace internal {

void ResetMessageBoxes() {
  g_scripted.clear();
  g_boxLog.clear();
}

}  // namespace internal

void ScriptMessageBoxAnswers(const std::vector<int>& answers) {
  g_scripted.insert(g_scripted.end(), answers.begin(), answers.end());
}

const std::vector<MessageBoxRecord>& MessageBoxLog() { return g_boxLog; }
void ClearMessageBoxLog() { g_boxLog.clear(); }
void SetMessageBoxesToStderr(bool toStderr) { g_toStderr = toStderr; }

}  // namespace vl

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  vl::internal::LogCall("MessageBoxA");
  const char* shownText = text != nullptr ? text : "";
  const char* shownCaption = caption != nullptr ? caption : "Error";
  vl::g_boxLog.push_back({owner, shownText, shownCaption, type, vl::internal::DisplayChanged()});

  if (!vl::g_scripted.empty()) {
    int answer = vl::g_scripted.front();
    vl::g_scripted.pop_front();
    return answer;
  }
  if (vl::g_toStderr || vl::IsHeadless()) return vl::PrintBox(shownText, shownCaption, type);
  int answer = vl::ShowSdlBox(owner, shownText, shownCaption, type);
  return answer >= 0 ? answer : vl::PrintBox(shownText, shownCaption, type);
}
