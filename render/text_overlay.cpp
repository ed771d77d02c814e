// The bitmap font and the on-screen frame-rate text.
#include <cstdarg>

#include "app/maze_game.h"

void MazeGame::BuildFont() {}
void MazeGame::PrintText(const char* format, ...) { (void)format; }
void MazeGame::DrawRateOverlay() {}
