// One frame of the main loop: the game's operations in their fixed order.
// The game's loop and the replay tool both run frames through here.
#ifndef VELLAMOR_APP_GAME_FRAME_H
#define VELLAMOR_APP_GAME_FRAME_H

#include "app/frame_pacing.h"

// Mouse look, the six-frame rate measurement into `pacing`, the title rate,
// collision, gravity, then the frame step, which draws first; last, the keys
// it read count as seen (FrameSawKeys). Returns the
// frame step's result (1: the game ends).
int RunFrame(FramePacing* pacing);

#endif  // VELLAMOR_APP_GAME_FRAME_H
