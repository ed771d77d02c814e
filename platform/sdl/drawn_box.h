// The message box the platform draws itself in an SDL window; which buttons
// it has, how keys and clicks answer it and where its parts lie are the
// core's (core/box_controls.h).
#ifndef VELLAMOR_PLATFORM_DRAWN_BOX_H
#define VELLAMOR_PLATFORM_DRAWN_BOX_H

#include "core/box_controls.h"
#include "win32_api.h"

struct SDL_Window;

namespace vl {
namespace internal {

// Shows the box and waits for its answer; -1 when no box could be shown.
int ShowDrawnBox(SDL_Window* owner, const char* text, const char* caption, UINT type);

}  // namespace internal
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_DRAWN_BOX_H
