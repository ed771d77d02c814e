// The game's rules that the tools apply too: the player's footprint, which
// keys the frame asks of GetKeyState rather than the key table, and when a
// frame's result ends the run.
#ifndef VELLAMOR_PLAYER_GAME_RULES_H
#define VELLAMOR_PLAYER_GAME_RULES_H

#include "app/maze_game.h"

// Half the width of the square the player stands on, in world units. Tuned
// as a float and compared widened, so it is 0.11999999731779099.
const double kFootprintHalfWidth = 0.12f;

// The letters the frame and the collision pass read through GetKeyState;
// every other key comes from g_keys. Letters have no VK_ name: their key code
// is the capital letter itself.
constexpr bool ReadThroughKeyState(int virtKey) {
  return virtKey == 'W' || virtKey == 'S' || virtKey == 'A' || virtKey == 'D';
}

inline bool KeyStateDown(int virtKey) { return (GetKeyState(virtKey) & 0x80) != 0; }

// Whether the run ends after a frame whose FrameStep gave `frameResult` (0
// for a pass that handled a message instead): on 1, or once the collision
// pass has found the finish.
inline bool FrameEndsRun(int frameResult) { return frameResult == 1 || g_finished == 1; }

#endif  // VELLAMOR_PLAYER_GAME_RULES_H
