// Modal message boxes. Answers come from the test script first, then from
// stderr mode (or no display), then from a real SDL box, placed in the middle
// of the screen as Windows places its boxes; a box SDL cannot show is
// printed instead, with the answer a dismissed box would give.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "sdl_backend.h"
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

// The first viewable top-level window (or window one level below, where a
// window manager frames it) named `caption`, or 0.
Window FindBoxWindow(Display* display, Window parent, const char* caption, int depth) {
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = count; found == 0 && i-- > 0;) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) ||
        attributes.map_state != IsViewable) {
      continue;
    }
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name != nullptr) {
      if (std::strcmp(caption, name) == 0) found = children[i];
      XFree(name);
    }
    if (found == 0 && depth > 0) found = FindBoxWindow(display, children[i], caption, depth - 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

// Windows centres a message box on the screen; SDL puts its box a third of
// the way down, over its owner. Where the box stands is where a click on its
// button leaves the pointer, and mouse look's first reading after the boxes
// measures from there, so the box is moved to where Windows would show it
// as soon as it appears. A child process does the moving on its own X
// connection: it shares no Xlib state with SDL, which is not set up for
// Xlib calls from a second thread. Returns the child, or -1.
pid_t StartCentring(const char* caption) {
  const pid_t child = fork();
  if (child != 0) return child;
  Display* display = XOpenDisplay(nullptr);
  if (display != nullptr) {
    const int screen = DefaultScreen(display);
    // A box appears within milliseconds; the parent ends this child when
    // the box is answered, and it gives up by itself after two seconds.
    for (int tries = 0; tries < 200; ++tries) {
      Window box = FindBoxWindow(display, RootWindow(display, screen), caption, 1);
      XWindowAttributes attributes;
      if (box != 0 && XGetWindowAttributes(display, box, &attributes)) {
        XMoveWindow(display, box, (DisplayWidth(display, screen) - attributes.width) / 2,
                    (DisplayHeight(display, screen) - attributes.height) / 2);
        XSync(display, False);
        break;
      }
      usleep(10000);
    }
    XCloseDisplay(display);
  }
  _exit(0);
}

void StopCentring(pid_t child) {
  if (child <= 0) return;
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

}  // namespace

namespace internal {

// -1 when SDL could not show the box.
int ShowSdlBox(HWND owner, const char* text, const char* caption, UINT type) {
  if (!VideoReady()) return -1;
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
  WindowRecord* w = FindWindow(owner);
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
  const pid_t centring = OnX11() ? StartCentring(caption) : -1;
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
  StopCentring(centring);
  if (shown != 0) return -1;
  // Closed without a button: the answer of a dismissed box.
  return pressed < 0 ? DefaultAnswer(type) : pressed;
}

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
  if (vl::g_toStderr) return vl::PrintBox(shownText, shownCaption, type);
  int answer = vl::internal::ActiveBackend().ShowBox(owner, shownText, shownCaption, type);
  return answer >= 0 ? answer : vl::PrintBox(shownText, shownCaption, type);
}
