// Keyboard state, the cursor display counter and the cursor position. Where
// the backend has no pointer to move (no display, Wayland) the cursor is the
// platform's own, fed by relative motion while the game window has focus and the
// cursor is hidden, so mouse look still gets its offsets.
#include <array>

#include "backend.h"
#include "platform_calls.h"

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

void SetKeyDown(int vk, bool down) {
  if (vk >= 0 && vk < 256) g_keyDown[static_cast<size_t>(vk)] = down;
}

void PlaceCursor(int x, int y) {
  g_virtualCursorPlaced = true;
  g_virtualCursor = {x, y};
}

void ResetInput() {
  g_keyDown.fill(false);
  g_cursorCounter = 0;
  g_virtualCursorPlaced = false;
  g_virtualCursor = {512, 384};
}

}  // namespace internal

}  // namespace vl

namespace vl {
namespace platform {

int ShowCursor(BOOL show) {
  vl::g_cursorCounter += show ? 1 : -1;
  vl::internal::ActiveBackend().ShowSystemCursor(vl::g_cursorCounter >= 0);
  return vl::g_cursorCounter;
}

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr) return FALSE;
  vl::internal::CurrentCursor(point);
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  const vl::internal::Backend& backend = vl::internal::ActiveBackend();
  if (backend.CursorIsVirtual()) {
    vl::internal::PlaceCursor(x, y);
    return TRUE;
  }
  return backend.WarpCursor(x, y) ? TRUE : FALSE;
}

SHORT GetKeyState(int virtKey) {
  return vl::internal::KeyIsDown(virtKey) ? static_cast<SHORT>(0xFF80) : 0;
}

}  // namespace platform
}  // namespace vl
