// The window procedure: window messages become key flags, the active flag,
// size changes and the request to quit. Also the key rule's other half, run
// after each frame: a key let go before any frame saw it stays down for one.
#include "app/maze_game.h"

void FrameSawKeys() {
  for (int k = 0; k < 256; ++k) {
    g_keyUnseen[k] = false;
    if (g_keyReleaseDue[k]) {
      g_keyReleaseDue[k] = false;
      g_keys[k] = false;
    }
  }
}

LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ACTIVATE:
      // Only minimising stops the drawing; losing the focus does not.
      g_active = HIWORD(wParam) == 0;
      return 0;
    case WM_SYSCOMMAND:
      if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER) return 0;
      break;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    case WM_KEYDOWN:
      // An auto-repeat of a key a frame has seen leaves it seen, so a held
      // key goes up with its release as it always did.
      if (!g_keys[wParam & 0xFF] || g_keyReleaseDue[wParam & 0xFF]) g_keyUnseen[wParam & 0xFF] = true;
      g_keys[wParam & 0xFF] = true;
      g_keyReleaseDue[wParam & 0xFF] = false;
      return 0;
    case WM_KEYUP:
      // A press shorter than the frame would otherwise never be read.
      if (g_keyUnseen[wParam & 0xFF]) {
        g_keyReleaseDue[wParam & 0xFF] = true;
      } else {
        g_keys[wParam & 0xFF] = false;
      }
      return 0;
    case WM_SIZE:
      if (g_game) g_game->ResizeScene(LOWORD(lParam), HIWORD(lParam));
      return 0;
  }
  return DefWindowProcA(wnd, msg, wParam, lParam);
}
