// The frame rate in the window title, once a second.
#include "app/maze_game.h"

void UpdateTitleRate() {}
