// Program entry and the main loop: start-up question, window, sound, then
// one message or one frame per pass, the rate measurement and the pacing.
#include "app/maze_game.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
