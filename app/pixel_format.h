// The game's pixel-format request, one home for the window and for anything
// else that makes a GL context the way the game does (the Windows tool host).
#ifndef VELLAMOR_APP_PIXEL_FORMAT_H
#define VELLAMOR_APP_PIXEL_FORMAT_H

#include "win32_api.h"

// Double-buffered RGBA of `colorBits` colour bits with a 16-bit depth buffer
// and nothing else; every field not named is 0.
PIXELFORMATDESCRIPTOR GamePixelFormat(int colorBits);

#endif  // VELLAMOR_APP_PIXEL_FORMAT_H
