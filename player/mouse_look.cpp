// Mouse look: cursor offsets from a fixed home turn and tilt the view.
#include "app/maze_game.h"

void MouseLook() {}
