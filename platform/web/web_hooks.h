// Hooks the page's own C++ (tools/web/) sets on the web backend: a call at
// every pass of the game loop that looks for input. The port itself calls no
// game code.
#ifndef VELLAMOR_PLATFORM_WEB_WEB_HOOKS_H
#define VELLAMOR_PLATFORM_WEB_WEB_HOOKS_H

namespace vl {
namespace web {

// Called each time the message pump runs dry (just before a frame may run)
// and when a window closes (the game's state is still there), with `ended`
// false; once more with `ended` true when WinMain has returned. Null: none.
void SetPassHook(void (*hook)(bool ended));
void RunPassHook(bool ended);

}  // namespace web
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_WEB_WEB_HOOKS_H
