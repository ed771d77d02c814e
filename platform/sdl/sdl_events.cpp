// The SDL backend's event pump: SDL's key, window, quit and motion events
// turned into the messages a Windows program receives, and SDL's key codes
// into Windows virtual-key codes.
#include <SDL.h>

#include <array>

#include "sdl_backend.h"

namespace vl {
namespace internal {
namespace {

// SDL iconifies a full-screen window that changed the display mode as soon
// as it loses the focus, and Windows does not. A focus lost for a moment (a
// texture box, a window manager settling after an F1 re-creation) then left
// the game minimised: its frames stopped drawing, so the title read 61 to 64
// where the world draws 8, and with no keyboard Esc was never heard. SDL reads
// the hint at each focus loss, so setting it before any window is enough.
[[maybe_unused]] const bool kKeepFullscreenOnFocusLoss =
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0") == SDL_TRUE;

bool IsSystemKey(int vk, bool altHeld) { return altHeld || vk == VK_F10 || vk == VK_MENU; }

// Windows repeats a held key only after its keyboard delay (500 ms by
// default) and then about 30 times a second. An X server that falls behind
// fires its autorepeat in a burst for a key it releases late, so a short press
// would arrive as several presses; repeats are passed on by our own clock.
const DWORD kRepeatDelayMs = 500;
const DWORD kRepeatIntervalMs = 33;
std::array<DWORD, 256> g_pressedAt{};
std::array<DWORD, 256> g_repeatedAt{};

bool RepeatIsDue(int vk) {
  const DWORD now = NowMilliseconds();
  if (now - g_pressedAt[vk] < kRepeatDelayMs || now - g_repeatedAt[vk] < kRepeatIntervalMs) {
    return false;
  }
  g_repeatedAt[vk] = now;
  return true;
}

struct KeyName {
  SDL_Keycode sdl;
  int vk;
};

// Letters and digits are handled apart; these are the named keys.
const KeyName kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB}, {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN}, {SDLK_PAUSE, VK_PAUSE}, {SDLK_CAPSLOCK, 0x14},
    {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE}, {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_END, VK_END}, {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT}, {SDLK_UP, VK_UP}, {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN}, {SDLK_PRINTSCREEN, 0x2C}, {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE}, {SDLK_LGUI, 0x5B}, {SDLK_RGUI, 0x5C},
    {SDLK_APPLICATION, 0x5D}, {SDLK_KP_MULTIPLY, 0x6A}, {SDLK_KP_PLUS, 0x6B},
    {SDLK_KP_MINUS, 0x6D}, {SDLK_KP_PERIOD, 0x6E}, {SDLK_KP_DIVIDE, 0x6F},
    {SDLK_NUMLOCKCLEAR, 0x90}, {SDLK_SCROLLLOCK, 0x91}, {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT}, {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU}, {SDLK_RALT, VK_MENU}, {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB}, {SDLK_COMMA, 0xBC}, {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE}, {SDLK_SLASH, 0xBF}, {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB}, {SDLK_BACKSLASH, 0xDC}, {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
};

void TranslateKey(const SDL_KeyboardEvent& e) {
  HWND wnd = WindowFromSdlId(e.windowID);
  if (wnd == nullptr) wnd = FocusWindow();
  if (wnd == nullptr) return;
  int vk = VirtualKeyFromSdl(e.keysym.sym, e.keysym.scancode);
  if (vk == 0) return;
  bool down = e.type == SDL_KEYDOWN;
  if (down && e.repeat && !RepeatIsDue(vk)) return;
  if (down && !e.repeat) g_pressedAt[vk] = g_repeatedAt[vk] = NowMilliseconds();
  bool alt = (e.keysym.mod & KMOD_ALT) != 0;
  // Repeat count 1; bit 29 Alt held, bit 30 key was down, bit 31 released.
  LPARAM lParam = 1;
  if (alt) lParam |= LPARAM(1) << 29;
  if (!down || e.repeat) lParam |= LPARAM(1) << 30;
  if (!down) lParam |= LPARAM(1) << 31;
  UINT message;
  if (IsSystemKey(vk, alt)) {
    message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
  } else {
    message = down ? WM_KEYDOWN : WM_KEYUP;
  }
  QueueInput(wnd, message, static_cast<WPARAM>(vk), lParam);
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
  HWND wnd = WindowFromSdlId(e.windowID);
  WindowRecord* w = FindWindow(wnd);
  if (w == nullptr) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      QueueInput(wnd, WM_CLOSE, 0, 0);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      w->clientWidth = e.data1;
      w->clientHeight = e.data2;
      bool maximized = (SDL_GetWindowFlags(SdlWindowOf(*w)) & SDL_WINDOW_MAXIMIZED) != 0;
      QueueInput(wnd, WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(e.data1, e.data2));
      break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
      QueueInput(wnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      QueueInput(wnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
      SdlFollowFocus();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      bool minimized = (SDL_GetWindowFlags(SdlWindowOf(*w)) & SDL_WINDOW_MINIMIZED) != 0;
      QueueInput(wnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, minimized ? 1 : 0), 0);
      SdlFollowFocus();
      break;
    }
    default:
      break;
  }
}

}  // namespace

int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode) {
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return 'A' + (sdlKeycode - SDLK_a);
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return '0' + (sdlKeycode - SDLK_0);
  if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return VK_F1 + (sdlKeycode - SDLK_F1);
  if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9) return 0x61 + (sdlKeycode - SDLK_KP_1);
  if (sdlKeycode == SDLK_KP_0) return 0x60;
  for (const KeyName& k : kNamedKeys) {
    if (k.sdl == sdlKeycode) return k.vk;
  }
  // Layouts whose letters are not Latin still have the keys where A..Z are.
  if (sdlScancode >= SDL_SCANCODE_A && sdlScancode <= SDL_SCANCODE_Z) {
    return 'A' + (sdlScancode - SDL_SCANCODE_A);
  }
  if (sdlScancode >= SDL_SCANCODE_1 && sdlScancode <= SDL_SCANCODE_9) {
    return '1' + (sdlScancode - SDL_SCANCODE_1);
  }
  if (sdlScancode == SDL_SCANCODE_0) return '0';
  return 0;
}

HWND WindowFromSdlId(uint32_t id) {
  SDL_Window* window = SDL_GetWindowFromID(id);
  return window != nullptr ? WindowOfNative(window) : nullptr;
}

void SdlPumpEvents() {
  if (!VideoStarted()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        TranslateKey(e.key);
        break;
      case SDL_WINDOWEVENT:
        TranslateWindowEvent(e.window);
        break;
      case SDL_QUIT: {
        // An interrupt or the session ending: ask the window to close.
        HWND wnd = FirstWindow();
        if (wnd != nullptr) QueueInput(wnd, WM_CLOSE, 0, 0);
        break;
      }
      case SDL_MOUSEMOTION:
        if (SdlCursorIsVirtual()) AddRelativeMotion(e.motion.xrel, e.motion.yrel);
        break;
      default:
        break;
    }
  }
}

void ResetSdlEvents() {
  g_pressedAt.fill(0);
  g_repeatedAt.fill(0);
  if (VideoStarted()) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace internal
}  // namespace vl
