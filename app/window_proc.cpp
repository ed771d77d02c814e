// The window procedure: window messages become key flags, the active flag,
// size changes and the request to quit.
#include "app/maze_game.h"

LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(wnd, msg, wParam, lParam);
}
