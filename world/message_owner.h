// The window that owns the decoders' message boxes. The game's shell hands
// in where its window is found, so world/ needs nothing of app/ for it.
#ifndef VELLAMOR_WORLD_MESSAGE_OWNER_H
#define VELLAMOR_WORLD_MESSAGE_OWNER_H

#include "win32_api.h"

using WindowSource = HWND (*)();

// The source asked each time a box is shown; none (the start) gives no owner.
void SetMessageOwnerSource(WindowSource source);
HWND MessageOwner();

#endif  // VELLAMOR_WORLD_MESSAGE_OWNER_H
