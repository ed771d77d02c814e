// The window procedure: window messages become key flags, the active flag,
// size changes and the request to quit.
#include "app/maze_game.h"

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
      g_keys[wParam & 0xFF] = true;
      return 0;
    case WM_KEYUP:
      g_keys[wParam & 0xFF] = false;
      return 0;
    case WM_SIZE:
      if (g_game) g_game->ResizeScene(LOWORD(lParam), HIWORD(lParam));
      return 0;
  }
  return DefWindowProcA(wnd, msg, wParam, lParam);
}
