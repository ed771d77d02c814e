// What a host program other than the game asks of the platform: the world
// author's tool runs without a display, prints its boxes and scripts its
// input. Shipped with the platform, apart from the test controls.
#ifndef VELLAMOR_PLATFORM_HOST_FEATURES_H
#define VELLAMOR_PLATFORM_HOST_FEATURES_H

namespace vl {

// No-display mode: windows, message boxes, cursor and sound are simulated and
// nothing needs an X or Wayland display. GL contexts are real offscreen Mesa
// contexts where the machine allows, so textures and display lists work.
// Also switched on by VELLAMOR_HEADLESS=1 or VELLAMOR_BACKEND=headless.
void SetHeadless(bool headless);
bool IsHeadless();

// When true, boxes print "CAPTION: TEXT" to stderr instead of opening.
void SetMessageBoxesToStderr(bool toStderr);

// Scripted input: what GetKeyState reports, and where GetCursorPos finds the
// cursor.
void SetKeyDown(int virtKey, bool down);
void SetCursor(int x, int y);

}  // namespace vl

#endif  // VELLAMOR_PLATFORM_HOST_FEATURES_H
