// Keyboard state, key codes, the cursor display counter and the cursor
// position. Where the system refuses to move the pointer (Wayland) the cursor
// is a virtual one, fed by relative motion while the game window has focus
// and the cursor is hidden, so mouse look still gets its offsets.
#include <SDL.h>

#include <array>
#include <cstring>

#include "layer_internal.h"
#include "test_controls.h"

namespace vl {
namespace {

std::array<bool, 256> g_keyDown{};
int g_cursorCounter = 0;

// The no-display cursor and the Wayland one; starts where X servers put the
// pointer, in the middle of the screen.
POINT g_virtualCursor{512, 384};
bool g_virtualCursorPlaced = false;

bool OnWayland() {
  if (!internal::VideoStarted()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "wayland") == 0;
}

void PlaceVirtualCursor() {
  if (g_virtualCursorPlaced) return;
  if (IsHeadless()) {
    g_virtualCursorPlaced = true;
    DisplayState display = CurrentDisplay();
    if (display.mode.width > 0 && display.mode.height > 0) {
      g_virtualCursor = {display.mode.width / 2, display.mode.height / 2};
    }
  } else if (internal::VideoStarted()) {
    // Wayland: start from the last place the pointer was seen.
    g_virtualCursorPlaced = true;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    g_virtualCursor = {x, y};
  }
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

}  // namespace

namespace internal {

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

void NoteKeyTaken(UINT msg, WPARAM vk) {
  if (vk >= g_keyDown.size()) return;
  if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) g_keyDown[vk] = true;
  if (msg == WM_KEYUP || msg == WM_SYSKEYUP) g_keyDown[vk] = false;
}

bool KeyIsDown(int vk) { return vk >= 0 && vk < 256 && g_keyDown[static_cast<size_t>(vk)]; }

bool CursorIsVirtual() { return IsHeadless() || OnWayland(); }

void CurrentCursor(POINT* point) {
  if (CursorIsVirtual() || !VideoStarted()) {
    PlaceVirtualCursor();
    *point = g_virtualCursor;
    return;
  }
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  point->x = x;
  point->y = y;
}

void AddRelativeMotion(int dx, int dy) {
  PlaceVirtualCursor();
  g_virtualCursor.x += dx;
  g_virtualCursor.y += dy;
}

void UpdateMouseMode() {
  if (!OnWayland()) return;
  SDL_Window* focused = SDL_GetKeyboardFocus();
  bool ours = focused != nullptr && WindowFromSdlId(SDL_GetWindowID(focused)) != nullptr;
  SDL_SetRelativeMouseMode(ours && g_cursorCounter < 0 ? SDL_TRUE : SDL_FALSE);
}

void ResetInput() {
  g_keyDown.fill(false);
  g_cursorCounter = 0;
  g_virtualCursorPlaced = false;
  g_virtualCursor = {512, 384};
  if (VideoStarted()) {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
  }
}

}  // namespace internal

void SetKeyDown(int virtKey, bool down) {
  if (virtKey >= 0 && virtKey < 256) g_keyDown[static_cast<size_t>(virtKey)] = down;
}

void SetCursor(int x, int y) {
  g_virtualCursorPlaced = true;
  g_virtualCursor = {x, y};
}

int CursorCounter() { return g_cursorCounter; }

}  // namespace vl

int ShowCursor(BOOL show) {
  vl::internal::LogCall("ShowCursor");
  vl::g_cursorCounter += show ? 1 : -1;
  if (vl::internal::VideoStarted()) {
    SDL_ShowCursor(vl::g_cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
    vl::internal::UpdateMouseMode();
  }
  return vl::g_cursorCounter;
}

BOOL GetCursorPos(POINT* point) {
  vl::internal::LogCall("GetCursorPos");
  if (vl::internal::ShouldFail("GetCursorPos") || point == nullptr) return FALSE;
  vl::internal::CurrentCursor(point);
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  vl::internal::LogCall("SetCursorPos");
  if (vl::internal::ShouldFail("SetCursorPos")) return FALSE;
  if (vl::internal::CursorIsVirtual() || !vl::internal::VideoStarted()) {
    vl::SetCursor(x, y);
    return TRUE;
  }
  return SDL_WarpMouseGlobal(x, y) == 0 ? TRUE : FALSE;
}

SHORT GetKeyState(int virtKey) {
  vl::internal::LogCall("GetKeyState");
  return vl::internal::KeyIsDown(virtKey) ? static_cast<SHORT>(0xFF80) : 0;
}
