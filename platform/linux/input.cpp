// Keyboard state, the cursor display counter and the cursor position. Where
// the backend has no pointer to move (no display, Wayland) the cursor is the
// port's own, fed by relative motion while the game window has focus and the
// cursor is hidden, so mouse look still gets its offsets.
#include <array>

#include "backend.h"
#include "test_controls.h"

namespace vl {
namespace {

std::array<bool, 256> g_keyDown{};
int g_cursorCounter = 0;

// The no-display cursor and the Wayland one; starts where X servers put the
// pointer, in the middle of the screen.
POINT g_virtualCursor{512, 384};
bool g_virtualCursorPlaced = false;

void PlaceVirtualCursor() {
  if (g_virtualCursorPlaced) return;
  g_virtualCursorPlaced = internal::ActiveBackend().CursorStart(&g_virtualCursor);
}

}  // namespace

namespace internal {

void NoteKeyTaken(UINT msg, WPARAM vk) {
  if (vk >= g_keyDown.size()) return;
  if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) g_keyDown[vk] = true;
  if (msg == WM_KEYUP || msg == WM_SYSKEYUP) g_keyDown[vk] = false;
}

bool KeyIsDown(int vk) { return vk >= 0 && vk < 256 && g_keyDown[static_cast<size_t>(vk)]; }

void CurrentCursor(POINT* point) {
  const Backend& backend = ActiveBackend();
  if (backend.CursorIsVirtual()) {
    PlaceVirtualCursor();
    *point = g_virtualCursor;
    return;
  }
  backend.ReadCursor(point);
}

void AddRelativeMotion(int dx, int dy) {
  PlaceVirtualCursor();
  g_virtualCursor.x += dx;
  g_virtualCursor.y += dy;
}

int CursorCount() { return g_cursorCounter; }

void ResetInput() {
  g_keyDown.fill(false);
  g_cursorCounter = 0;
  g_virtualCursorPlaced = false;
  g_virtualCursor = {512, 384};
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
  vl::internal::ActiveBackend().ShowSystemCursor(vl::g_cursorCounter >= 0);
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
  const vl::internal::Backend& backend = vl::internal::ActiveBackend();
  if (backend.CursorIsVirtual()) {
    vl::SetCursor(x, y);
    return TRUE;
  }
  return backend.WarpCursor(x, y) ? TRUE : FALSE;
}

SHORT GetKeyState(int virtKey) {
  vl::internal::LogCall("GetKeyState");
  return vl::internal::KeyIsDown(virtKey) ? static_cast<SHORT>(0xFF80) : 0;
}
